// history.csv as a classroom's tutors write it: two headless tutors on one
// folder at once, round after round, each line whole and none lost; the
// file read back by Python's csv module, its last Practice of each pupil's
// topic equal to the record in studat.dat.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_program.h"
#include "formats/student_records.h"
#include "history/history_file.h"
#include "run_headless.h"

namespace {

// Two Practices, each one problem answered wrong and given up, with Examples
// with Help between them; then the tutor quits.
constexpr char kKeys[] = "A1C0{enter}0{enter}n{esc}{space}B0{enter}{esc}{space}DB1C0{enter}0{enter}n{esc}{space}DD5y";
constexpr int kLinesEach = 4;  // an answer and a Practice, twice
constexpr int kRounds = 6;

std::vector<std::string> Tutor(const std::filesystem::path& dir, const std::string& start, const std::string& first) {
  return {test_support::HeadlessRunnerPath().string(), "--dir", dir.string(), "--start", start, "--keys",
          "1" + first + "{enter}Lee{enter}" + kKeys};
}

// A start at which the keys fit the problems drawn: the tutor alone ends
// and keeps all its lines.
std::string FittingStart() {
  for (int second = 0; second < 30; ++second) {
    char start[32];
    std::snprintf(start, sizeof start, "2026-03-02 10:00:%02d", second);
    test_support::TutorDirectory dir;
    test_support::ChildProgram tutor(Tutor(dir.Path(), start, "Solo"));
    if (tutor.Wait() == 0 && history::ReadLines((dir.Path() / "history.csv").string(), 0).lines.size() == kLinesEach)
      return start;
  }
  return "";
}

std::map<std::string, records::StudentRecord> RecordsOf(const std::string& bytes) {
  std::map<std::string, records::StudentRecord> byName;
  for (std::size_t at = 0; at + sizeof(records::StudentRecord) <= bytes.size(); at += sizeof(records::StudentRecord)) {
    records::StudentRecord record;
    std::memcpy(&record, bytes.data() + at, sizeof record);
    byName[record.firstName] = record;
  }
  return byName;
}

// "FIRST TOPIC TRIED CORRECT" for the last Practice of each pupil's topic,
// as Python's csv module reads the file.
std::string LastPracticesByPython(const std::filesystem::path& file) {
  const std::string script =
      "import csv,sys\n"
      "last={}\n"
      "for row in csv.DictReader(open(sys.argv[1],newline='')):\n"
      "  if row['kind']=='practice': "
      "last[(row['first_name'],int(row['topic']))]=(int(row['tried']),int(row['correct']))\n"
      "for (first,topic),(tried,correct) in sorted(last.items()): print(first,topic,tried,correct)\n";
  const std::filesystem::path scriptFile = file.parent_path() / "last_practices.py";
  FILE* out = std::fopen(scriptFile.c_str(), "w");
  if (out == nullptr) return "";
  std::fputs(script.c_str(), out);
  std::fclose(out);
  const std::string command = "python3 " + scriptFile.string() + " " + file.string();
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string text;
  char chunk[256];
  while (pipe && std::fgets(chunk, sizeof chunk, pipe.get()) != nullptr) text += chunk;
  return text;
}

TEST(SharedHistory, TwoTutorsAtOnceLoseNoLineAndTheLastPracticesEqualTheRecords) {
  const std::string start = FittingStart();
  ASSERT_FALSE(start.empty()) << "no start at which the keys fit";
  test_support::TutorDirectory dir;
  for (int round = 0; round < kRounds; ++round) {
    test_support::ChildProgram one(Tutor(dir.Path(), start, "Ann" + std::string(1, static_cast<char>('a' + round))));
    test_support::ChildProgram two(Tutor(dir.Path(), start, "Bea" + std::string(1, static_cast<char>('a' + round))));
    ASSERT_EQ(one.Wait(), 0);
    ASSERT_EQ(two.Wait(), 0);
  }
  const std::filesystem::path file = dir.Path() / "history.csv";
  const history::ReadResult read = history::ReadLines(file.string(), 0);
  EXPECT_EQ(read.unreadable, 0);
  EXPECT_EQ(read.torn, 0);
  ASSERT_EQ(read.lines.size(), static_cast<std::size_t>(2 * kRounds * kLinesEach));
  std::map<std::string, int> linesOf;
  for (const history::Line& line : read.lines) ++linesOf[line.first];
  for (const auto& [first, count] : linesOf) EXPECT_EQ(count, kLinesEach) << first;

  const auto byName = RecordsOf(dir.ReadFile("studat.dat"));
  ASSERT_EQ(byName.size(), static_cast<std::size_t>(2 * kRounds));
  std::string fromRecords;
  for (const auto& [first, record] : byName) {
    for (int topic : {0, 4})
      fromRecords += first + " " + std::to_string(topic) + " " +
                     std::to_string(record.topicTried[topic / 4][topic % 4]) + " " +
                     std::to_string(record.topicCorrect[topic / 4][topic % 4]) + "\n";
  }
  if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to read the file";
  EXPECT_EQ(LastPracticesByPython(file), fromRecords);
}

}  // namespace
