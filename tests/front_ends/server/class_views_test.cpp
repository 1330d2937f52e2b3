// What the teacher takes away: the CSV (read by Python's csv module, its
// numbers those of the records), the class report as text, CSV and PDF, and
// the class page's print view on one landscape page for thirty pupils.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "child_program.h"
#include "history_lines.h"
#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {
namespace {

// Thirty pupils with every band and some long next steps.
std::vector<records::StudentRecord> AClassOfThirty() {
  // The surnames differ only in their last two letters: pupil 0 ends in "aa", pupil 1 in "ab",
  // pupil 26 in "ba". All are 13 letters long, which tries the width of the name column.
  std::vector<records::StudentRecord> pupils;
  for (int p = 0; p < 30; ++p) {
    char last[16] = "Longsurnameab";
    last[11] = static_cast<char>('a' + p / 26);
    last[12] = static_cast<char>('a' + p % 26);
    records::StudentRecord record = Pupil("Maximilianus", last);
    // Pupil p runs topics 0 to p mod 10, so some have one topic and some all ten. The right
    // answers go from 0 to 10 and cannot pass the 10 tried: pupil 1 gets 3 on topic 0 and 4 on
    // topic 1.
    for (int t = 0; t <= p % 10; ++t) Practise(record, t, 10, static_cast<std::int16_t>((p * 3 + t) % 11));
    pupils.push_back(record);
  }
  return pupils;
}

// The class file is the records end to end with nothing before or between them, in the order
// given.
void WriteClassFile(const test_support::TutorDirectory& folder, const std::vector<records::StudentRecord>& pupils) {
  std::string bytes;
  for (const records::StudentRecord& pupil : pupils) bytes += Body(pupil);
  folder.WriteFile("studat.dat", bytes);
}

// The rows the CSV must hold, made straight from the records.
std::string ExpectedRowsJson(const std::vector<records::StudentRecord>& pupils) {
  std::string json = "[";
  for (const records::StudentRecord& r : pupils) {
    for (int t = 0; t < records::kTopicCount; ++t) {
      const int tried = r.topicTried[t / 4][t % 4], correct = r.topicCorrect[t / 4][t % 4];
      const records::LessonDate& d = r.topicDate[t / 4][t % 4];
      // A topic with nothing tried, nothing right and no date was not run and has no row. A pupil
      // with no runs at all is therefore missing from the CSV.
      if (tried == 0 && correct == 0 && d.year == 0) continue;
      char row[200];
      // The opening bracket makes the size 1, so the comma comes before every row but the first.
      // The percentage is cut, not rounded (2 of 3 is 66), and is 0 when nothing was tried, which
      // also avoids dividing by zero.
      std::snprintf(row, sizeof row, "%s[\"%s\", \"%s\", \"%s\", %d, %d, %d, \"%04d-%02d-%02d\"]",
                    json.size() > 1 ? ", " : "", r.lastName, r.firstName, records::TopicName(t), tried, correct,
                    tried ? correct * 100 / tried : 0, d.year, d.month, d.day);
      json += row;
    }
  }
  return json + "]";
}

// Gives -1 when pdfinfo reports no page count, as for a PDF that was not written, so a failed
// print cannot pass for one page. The quotes round the path are needed: some of the file names
// hold a space.
int PdfPages(const std::filesystem::path& pdf) {
  std::smatch match;
  const std::string info = OutputOf("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
}

// The class file goes in folder_ and what the tests produce in evidence_, so no output lands among
// the records being read.
class ClassViewsTest : public ::testing::Test {
 protected:
  test_support::TutorDirectory folder_, evidence_;
};

TEST_F(ClassViewsTest, TheCsvParsesWithPythonAndItsNumbersAreTheRecords) {
  std::vector<records::StudentRecord> pupils = AClassOfThirty();
  // A pupil with no runs adds no expected row; a blank or zero row for this name in the CSV would
  // fail the comparison.
  records::StudentRecord none = Pupil("Nobody", "Yet");
  pupils.push_back(none);
  WriteClassFile(folder_, pupils);
  RunningServer server(folder_.Path(), [] {
    ServerSettings settings;
    settings.passphrase = "chalk and slate";
    return settings;
  }());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  client.set_basic_auth("teacher", "chalk and slate");
  const auto csv = client.Get("/api/class.csv");
  ASSERT_TRUE(csv);
  ASSERT_EQ(csv->status, 200);
  EXPECT_EQ(csv->get_header_value("Content-Type").rfind("text/csv", 0), 0u);
  evidence_.WriteFile("class.csv", csv->body);
  evidence_.WriteFile("expected.json", ExpectedRowsJson(pupils));
  // The script compares the two files and its message is the proof, as OutputOf hands back text.
  // Errors are sent into the same text, so a Python failure shows in the test's own message.
  const std::string checked =
      OutputOf("python3 '" CALCUVANE_CSV_CHECK "' '" + (evidence_.Path() / "class.csv").string() + "' '" +
               (evidence_.Path() / "expected.json").string() + "' 2>&1");
  EXPECT_NE(checked.find("rows as the records say"), std::string::npos) << checked;

  // The report tool writes the same CSV without a server.
  const std::string reportCsv = (evidence_.Path() / "report.csv").string();
  ASSERT_EQ(
      test_support::ChildProgram({CALCUVANE_REPORT_PATH, "--records", folder_.Path().string(), "--csv", reportCsv})
          .Wait(),
      0);
  // Both ways of making the CSV must agree to the byte, so a change to one has to reach the other.
  EXPECT_EQ(test_support::ReadHostFile(reportCsv), csv->body);
}

TEST_F(ClassViewsTest, TheReportToolWritesTheClassAsTextAndAsAPdfPage) {
  WriteClassFile(folder_, AClassOfThirty());
  const std::string text = (evidence_.Path() / "class.txt").string();
  // With neither --csv nor --pdf the tool prints the report, which is caught in the file given as
  // second argument.
  ASSERT_EQ(test_support::ChildProgram({CALCUVANE_REPORT_PATH, "--records", folder_.Path().string()}, text).Wait(), 0);
  const std::string table = test_support::ReadHostFile(text);
  EXPECT_NE(table.find("The class: 30 pupils"), std::string::npos) << table;
  EXPECT_NE(table.find("Longsurnameab, Maximilianus"), std::string::npos);
  // Pupil 0 on topic 0: 10 tried, (0 * 3 + 0) mod 11 = 0 right.
  EXPECT_NE(table.find("10/0 0%"), std::string::npos);

  const std::filesystem::path pdf = evidence_.Path() / "class.pdf";
  ASSERT_EQ(
      test_support::ChildProgram({CALCUVANE_REPORT_PATH, "--records", folder_.Path().string(), "--pdf", pdf}).Wait(),
      0);
  EXPECT_EQ(PdfPages(pdf), 1) << "thirty pupils on one page";
  // Asking for both kinds of output at once is refused with status 2.
  EXPECT_EQ(test_support::ChildProgram({CALCUVANE_REPORT_PATH, "--csv", "a", "--pdf", "b"}).Wait(), 2);
}

TEST_F(ClassViewsTest, TheReportToolRefusesAClassFolderThatIsNotThere) {
  const std::string said = (evidence_.Path() / "said.txt").string();
  // The first path does not exist; the second does, but is a file and not a folder. Both must give
  // the same message and status 2.
  for (const std::string& records : {(folder_.Path() / "none").string(), (folder_.Path() / "studat.dat").string()}) {
    folder_.WriteFile("studat.dat", "");
    EXPECT_EQ(test_support::ChildProgram({CALCUVANE_REPORT_PATH, "--records", records}, said).Wait(), 2) << records;
    // rfind with position 0 matches only at the very start, so the message has to be the first
    // thing said.
    EXPECT_EQ(
        test_support::ReadHostFile(said).rfind("calcuvane-class-report: --records " + records + " is not a folder", 0),
        0u)
        << test_support::ReadHostFile(said);
  }
}

TEST_F(ClassViewsTest, ThePrintViewOfThirtyPupilsFitsOneLandscapePageOfLetterOrA4) {
  if (!std::filesystem::exists("/usr/bin/chromium")) GTEST_SKIP() << "no Chromium to print with";
  WriteClassFile(folder_, AClassOfThirty());
  RunningServer server(folder_.Path(), [] {
    ServerSettings settings;
    settings.passphrase = "chalk and slate";
    return settings;
  }());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  client.set_basic_auth("teacher", "chalk and slate");
  const auto page = client.Get("/class");
  ASSERT_TRUE(page);
  for (const char* paper : {"A4 landscape", "letter landscape"}) {
    // A fresh copy for each paper size, because the replacement below uses up the text it looks
    // for.
    std::string html = page->body;
    // This relies on the page's style holding exactly "size: landscape". If that wording changes,
    // find gives npos and replace throws, which fails the test.
    html.replace(html.find("size: landscape"), std::strlen("size: landscape"), std::string("size: ") + paper);
    evidence_.WriteFile("class.html", html);
    const std::filesystem::path pdf = evidence_.Path() / (std::string(paper) + ".pdf");
    // Chromium prints the saved copy, not the server's address, so it needs no passphrase. Its
    // profile is kept in the test's own folder, apart from any other on the computer.
    OutputOf(
        "/usr/bin/chromium --headless --disable-gpu --no-sandbox --no-first-run --disable-background-networking "
        "--user-data-dir='" +
        (evidence_.Path() / "profile").string() + "' --no-pdf-header-footer --print-to-pdf='" + pdf.string() +
        "' 'file://" + (evidence_.Path() / "class.html").string() + "' 2>/dev/null");
    EXPECT_EQ(PdfPages(pdf), 1) << paper;
  }
}

}  // namespace
}  // namespace server_test
