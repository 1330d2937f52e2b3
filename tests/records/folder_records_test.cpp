// The folder store on its own, as the class server and the class tools use
// it: reached by host path with no machine powered on, many stores in one
// program, saves from several threads, and a damaged class file kept aside.
#include "records/folder_records.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace records_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using records::StudentRecord;

// Zeroing first and copying one byte less than each field holds keeps both names terminated; a
// longer name is cut. Only the first topic's tried count is set, the correct counts stay 0.
StudentRecord Pupil(const std::string& first, const std::string& last, std::int16_t tried = 0) {
  StudentRecord record = {};
  std::strncpy(record.firstName, first.c_str(), sizeof record.firstName - 1);
  std::strncpy(record.lastName, last.c_str(), sizeof record.lastName - 1);
  record.topicTried[0][0] = tried;
  return record;
}

// Lays the records end to end as they stand in memory, the form in which the tests compare a whole
// class file byte for byte.
Bytes BytesOf(std::initializer_list<StudentRecord> list) {
  Bytes bytes;
  for (const StudentRecord& record : list) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    bytes.insert(bytes.end(), p, p + sizeof record);
  }
  return bytes;
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here.
Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream closes on return, so the bytes are in the file before a store looks at it.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A letters-only name for pupil n (names hold letters only).
std::string NameOf(int n) {
  std::string name = "P";
  // Writes n in base 26, lowest digit first, padded with 'a' to three letters: 0 gives "Paa", 5
  // gives "Pfa", 79 gives "Pbd" (79 = 3 * 26 + 1). Different numbers therefore give different
  // names.
  for (; n > 0 || name.size() < 3; n /= 26) name += static_cast<char>('a' + n % 26);
  return name;
}

class FolderRecordsTest : public ::testing::Test {
 protected:
  fs::path MakeFolder() {
    char pattern[] = "/tmp/folder-records-XXXXXX";
    // mkdtemp fills in the X's in place, hence a writable array. A function that returns a value
    // cannot use ASSERT, so a failure here is only recorded.
    EXPECT_NE(::mkdtemp(pattern), nullptr);
    folders_.emplace_back(pattern);
    return folders_.back();
  }
  // Runs after the test body has returned, even through a failed ASSERT, so the stores local to
  // the test are gone before their folders.
  void TearDown() override {
    for (const fs::path& folder : folders_) fs::remove_all(folder);
  }

  std::vector<fs::path> DamagedCopies(const fs::path& folder) const {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // rfind from position 0 can match only at the start, which makes this a prefix test.
      if (entry.path().filename().string().rfind("studat.dat.damaged-", 0) == 0) copies.push_back(entry.path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  std::vector<fs::path> folders_;
};

TEST_F(FolderRecordsTest, AClassFileCutShortIsKeptAsideWholeAndTheNextSaveKeepsItsWholeRecords) {
  const fs::path folder = MakeFolder();
  const Bytes whole = BytesOf({Pupil("Ann", "Lee", 4), Pupil("Bob", "Ray", 7)});
  // Two records of 160 bytes less 10 leave 310: Ann whole, and a fragment of Bob.
  const Bytes cut(whole.begin(), whole.end() - 10);  // the last record's first 150 bytes
  WriteFile(folder / "studat.dat", cut);
  std::vector<std::string> lines;
  records::FolderOptions options;
  // The store's reports land in lines, which is declared before the store and so outlives it.
  options.report = [&lines](const std::string& line) { lines.push_back(line); };
  records::FolderRecords store(folder.string(), options);

  const records::PupilSave save{Pupil("Cy", "Fox", 2), records::TopicBit(0)};
  ASSERT_EQ(store.SavePupils(&save, 1, nullptr).outcome, records::SaveOutcome::Saved);
  // Ann stays, Bob's fragment is dropped, and Cy follows directly after the last whole record.
  EXPECT_EQ(FileBytes(folder / "studat.dat"), BytesOf({Pupil("Ann", "Lee", 4), save.record}));
  const std::vector<fs::path> copies = DamagedCopies(folder);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(FileBytes(copies[0]), cut) << "the fragment's 150 bytes are in the copy";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(copies[0].string()), std::string::npos) << lines[0];

  // Damaged again within the same second: a copy of its own, the first as it was.
  Bytes again = FileBytes(folder / "studat.dat");
  // The file holds Ann and Cy, 320 bytes; one byte less makes Cy the fragment, so the next save
  // has to add him anew.
  again.resize(again.size() - 1);
  WriteFile(folder / "studat.dat", again);
  ASSERT_EQ(store.SavePupils(&save, 1, nullptr).outcome, records::SaveOutcome::Saved);
  const std::vector<fs::path> both = DamagedCopies(folder);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(FileBytes(copies[0]), cut);
  // Nothing is assumed about which of the two names sorts first; the second copy is whichever is
  // not the one already seen.
  const fs::path second = both[0] == copies[0] ? both[1] : both[0];
  EXPECT_EQ(FileBytes(second), again);

  // A whole file is not damaged: no copy, no word.
  ASSERT_EQ(store.SavePupils(&save, 1, nullptr).outcome, records::SaveOutcome::Saved);
  // Still the two copies and two reports of the two damaged files.
  EXPECT_EQ(DamagedCopies(folder).size(), 2u);
  EXPECT_EQ(lines.size(), 2u);
}

// Forty classes would be served like this: a store a folder, saves coming
// from many threads at once into each, nothing of one program's shared.
TEST_F(FolderRecordsTest, StoresOnSeveralFoldersTakeSavesFromManyThreadsAndLoseNone) {
  constexpr int kFolders = 3, kThreadsAFolder = 4, kSavesAThread = 20;
  std::vector<fs::path> paths;
  // Held by pointer, so a growing vector moves the pointers and not the stores.
  std::vector<std::unique_ptr<records::FolderRecords>> stores;
  for (int f = 0; f < kFolders; ++f) {
    paths.push_back(MakeFolder());
    stores.push_back(std::make_unique<records::FolderRecords>(paths.back().string()));
  }
  std::vector<std::thread> threads;
  for (int f = 0; f < kFolders; ++f) {
    for (int t = 0; t < kThreadsAFolder; ++t) {
      // f and t are copied because the loops go on changing them while the thread runs; the stores
      // are shared by reference, and their vector no longer grows.
      threads.emplace_back([&, f, t] {
        for (int s = 0; s < kSavesAThread; ++s) {
          // Thread t takes the numbers from 20t to 20t + 19, so the four threads of a folder save
          // 80 different pupils and none replaces another's.
          const records::PupilSave save{Pupil(NameOf(t * kSavesAThread + s), NameOf(f), 1), records::TopicBit(0)};
          EXPECT_EQ(stores[f]->SavePupils(&save, 1, nullptr).outcome, records::SaveOutcome::Saved);
        }
      });
    }
  }
  for (std::thread& thread : threads) thread.join();
  for (int f = 0; f < kFolders; ++f) {
    Bytes bytes;
    ASSERT_TRUE(stores[f]->ReadClass(bytes));
    // Two saves that both started from the same old file would lose a pupil and leave fewer than
    // 80 records. The check also stops the test before the loop reads a file of the wrong size.
    ASSERT_EQ(bytes.size(), records::kRecordBytes * kThreadsAFolder * kSavesAThread);
    std::set<std::string> pupils;
    for (std::size_t i = 0; i < records::WholeRecords(bytes.size()); ++i) {
      const StudentRecord record = records::RecordAt(bytes.data(), i);
      EXPECT_EQ(std::string(record.lastName), NameOf(f)) << "each class's pupils in its own folder";
      pupils.insert(records::PupilKey(record));
    }
    // The set folds equal keys together, so 80 keys from 80 records mean that no pupil is stored
    // twice.
    EXPECT_EQ(pupils.size(), static_cast<std::size_t>(kThreadsAFolder * kSavesAThread));
    StudentRecord found;
    // Number 5 was saved by thread 0. The next look-up has the same first name with another last
    // name, and must not match on the first alone.
    EXPECT_EQ(stores[f]->LookUpPupil(Pupil(NameOf(5), NameOf(f)), found), records::LookUpOutcome::Found);
    EXPECT_EQ(stores[f]->LookUpPupil(Pupil(NameOf(5), "Nobody"), found), records::LookUpOutcome::NotThere);
  }
}

TEST_F(FolderRecordsTest, AnOlderTutorsUpperCaseFileIsTheClassFile) {
  const fs::path folder = MakeFolder();
  WriteFile(folder / "STUDAT.DAT", BytesOf({Pupil("Ann", "Lee", 4)}));
  records::FolderRecords store(folder.string());
  const records::PupilSave save{Pupil("ANN", "LEE", 9), records::TopicBit(0)};
  ASSERT_EQ(store.SavePupils(&save, 1, nullptr).outcome, records::SaveOutcome::Saved);
  EXPECT_FALSE(fs::exists(folder / "studat.dat"));
  // "ANN LEE" matches the pupil on file without regard to case: the count becomes 9, the name
  // keeps its stored spelling, and no second record is added.
  EXPECT_EQ(FileBytes(folder / "STUDAT.DAT"), BytesOf({Pupil("Ann", "Lee", 9)}));
}

TEST_F(FolderRecordsTest, HistoryLinesGoBesideTheRecordsPastWhatABadFileHolds) {
  const fs::path folder = MakeFolder();
  const std::string header =
      "time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent\n";
  const std::string ahead = "2099-01-05T09:00:00+00:00,LEE,Ann,0,practice,,,,,4,2,50\n";
  {
    std::ofstream out(folder / "history.csv", std::ios::binary);
    out << header << "too,few,columns\n" << ahead << "2026-01-05T09:00:00+00:00,LEE,An";  // torn by a crash
  }
  records::FolderRecords store(folder.string());
  const std::string line = "2026-01-05T09:01:00+01:00,LEE,Ann,0,answer,3/8+1/8,4/16,0,denominators-added,,,\n";
  // This line is dated long before the 2099 one already there, yet goes after it: the file keeps
  // the order of arrival, not of time.
  store.AddToHistory(line.c_str());
  store.AddToHistory("not a line of the history\n");
  store.AddToHistory("");
  std::ifstream in(folder / "history.csv", std::ios::binary);
  // The extra parentheses keep this from being parsed as the declaration of a function.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The torn tail without a line end is gone, so the new line starts cleanly. The short but
  // finished line stays, and neither the malformed text nor the empty one added anything.
  EXPECT_EQ(text, header + "too,few,columns\n" + ahead + line);
}

}  // namespace
}  // namespace records_test
