// "3.  Progress Report": the printed page of a pupil's last Practice counts.
#include <cstring>
#include <string>

#include "printed_pages.h"
#include "records/student_record.h"

namespace {

using printed_pages::Lines;
using test_support::RunHeadless;
using test_support::TutorDirectory;

// Clears the whole record, so a test sets just the counts it is about and the other topics print
// as 0.
records::StudentRecord Pupil(const char* first, const char* last) {
  records::StudentRecord record;
  std::memset(&record, 0, sizeof record);
  std::strncpy(record.firstName, first, sizeof record.firstName - 1);
  std::strncpy(record.lastName, last, sizeof record.lastName - 1);
  return record;
}

// The explicit length matters: the record is full of zero bytes, and a string built from the
// pointer alone would end at the first.
void WriteStudentFile(const TutorDirectory& dir, const records::StudentRecord& record) {
  dir.WriteFile("studat.dat", std::string(reinterpret_cast<const char*>(&record), sizeof record));
}

std::string Blanks(int n) { return std::string(n, ' '); }

// A topic row as printed: 15 blanks of centring, the name, the two counts.
std::string Row(const char* topic, const char* tried, const char* correct) {
  // With a 28-character topic and two-character counts a row is 15 + 28 + 10 + 2 + 8 + 2 = 65
  // characters, the width by which the test of zeros knows its rows.
  return Blanks(15) + topic + Blanks(10) + tried + Blanks(8) + correct;
}

class ProgressReportTest : public ::testing::Test {
 protected:
  void SetUp() override { printed_pages::UseDescription(dir, printed_pages::kFileDescription); }
  TutorDirectory dir;
};

TEST_F(ProgressReportTest, PrintsThePupilsCountsOnOnePage) {
  records::StudentRecord ann = Pupil("Ann", "Lee");
  // The first index is the heading on the page and the second the topic under it, so [1][1] prints
  // as the second row below "Subtract Fractions".
  ann.topicTried[0][0] = 12;
  ann.topicCorrect[0][0] = 9;
  ann.topicTried[0][1] = 10;
  ann.topicCorrect[0][1] = 10;
  ann.topicTried[1][1] = 7;
  ann.topicCorrect[1][1] = 3;
  ann.topicTried[2][0] = 10;
  ann.topicCorrect[2][0] = 8;
  WriteStudentFile(dir, ann);

  // The keys choose the report, give both names, and answer the readiness prompt with the third
  // Enter. The x is pressed only in runs that print a page; those that print none go straight on
  // to 5y.
  auto run = RunHeadless(dir.Path(), {"--keys", "3Ann{enter}Lee{enter}{enter}x5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.transcript.find("All done!"), std::string::npos);

  // The headings are centred on 80 columns: 78 characters leave 1 blank before them, the 28 of the
  // title leave 26, and the 7 of "Ann Lee" leave 36, the odd half dropped.
  const std::string rule(78, '=');
  std::string expected;
  for (const std::string& line : {
           // An empty line is written std::string() and not "", because the list's type can be
           // deduced only if its elements share one type.
           std::string(),
           std::string(),
           Blanks(26) + "Progress Report for Partelle",
           Blanks(36) + "Ann Lee",
           std::string(),
           Blanks(1) + rule,
           std::string(),
           Blanks(10) + Blanks(41) + "Tried      Correct",
           Blanks(12) + "Adding Fractions  " + Blanks(37),
           Row("Adding Like Fractions       ", "12", " 9"),
           Row("Adding Unlike Fractions     ", "10", "10"),
           Row("Carrying Like Fractions     ", " 0", " 0"),
           Row("Carrying Unlike Fractions   ", " 0", " 0"),
           std::string(),
           Blanks(12) + "Subtract Fractions" + Blanks(37),
           Row("Subtracting Like Fractions  ", " 0", " 0"),
           Row("Subtracting Unlike Fractions", " 7", " 3"),
           Row("Fractions from Whole Numbers", " 0", " 0"),
           Row("Fractions from Mixed Numbers", " 0", " 0"),
           std::string(),
           Blanks(12) + "Mixed Numerals    " + Blanks(37),
           Row("Adding Mixed Numbers        ", "10", " 8"),
           Row("Subtracting Mixed Numbers   ", " 0", " 0"),
           std::string(),
       }) {
    // Line feed first, then carriage return, the reverse of the usual order.
    expected += line + "\n\r";
  }
  // The form feed: line feeds to the end of the 66-line page.
  for (int line = 24; line < printed_pages::kLinesPerPage; ++line) expected += "\n\r";
  // The 24 lines listed and 42 bare line feeds make the 66 of one page. The comparison is exact,
  // blanks at the ends of lines included.
  EXPECT_EQ(dir.ReadFile("PRINTOUT.TXT"), expected);
}

TEST_F(ProgressReportTest, APupilNotInTheFileGetsZeros) {
  // This test writes no studat.dat, so Bob has no record to be found.
  auto run = RunHeadless(dir.Path(), {"--keys", "3Bob{enter}Ray{enter}{enter}x5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> lines = Lines(dir.ReadFile("PRINTOUT.TXT"));
  // Stops the test before lines[3] is read from a page that is too short.
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[3], std::string(36, ' ') + "Bob Ray");
  int rows = 0;
  for (const std::string& line : lines) {
    // The width is checked first, since a line shorter than 22 characters would make the start
    // position wrap around. The 22 are 10 blanks, " 0", 8 blanks and " 0".
    if (line.size() == 65 &&
        line.compare(line.size() - 22, 22, std::string(10, ' ') + " 0" + std::string(8, ' ') + " 0") == 0) {
      ++rows;
    }
  }
  // Four adding topics, four subtracting and two with mixed numbers.
  EXPECT_EQ(rows, 10);
}

TEST_F(ProgressReportTest, EscapeAtTheReadinessPromptPrintsNothing) {
  auto run = RunHeadless(dir.Path(), {"--keys", "3Ann{enter}Lee{enter}{esc}5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.transcript.find("Make sure your printer is"), std::string::npos);
  EXPECT_EQ(dir.ReadFile("PRINTOUT.TXT"), "");
}

// Signed in once, the pupil is not asked again: the second report goes
// straight to the readiness prompt.
TEST_F(ProgressReportTest, ASignedInPupilIsNotAskedAgain) {
  // After Escape the second 3 is followed by a single Enter. Were the names asked for again, that
  // Enter would go to the name prompt and no page would come out.
  auto run = RunHeadless(dir.Path(), {"--keys", "3Ann{enter}Lee{enter}{esc}3{enter}x5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> lines = Lines(dir.ReadFile("PRINTOUT.TXT"));
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[3], std::string(36, ' ') + "Ann Lee");
}

// Only font 0 is ever chosen: a description counting 11 fonts prints.
TEST_F(ProgressReportTest, ADescriptionCountingElevenFontsPrints) {
  printed_pages::UseDescription(dir, std::string(printed_pages::kFileDescription) + "fontCount 11\n");
  // Makes sure the encoded description really counts 11, low byte first, before the run relies on
  // it. The length 2 keeps the zero byte in the expected string.
  ASSERT_EQ(dir.ReadFile("PAK/printer.pd").substr(117, 2), std::string("\x0B\x00", 2));
  auto run = RunHeadless(dir.Path(), {"--keys", "3john{enter}smith{enter}{enter}x5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.transcript.find("not responding"), std::string::npos);
  EXPECT_EQ(Lines(dir.ReadFile("PRINTOUT.TXT")).size(), 66u);
}

TEST_F(ProgressReportTest, APrinterThatDoesNotRespondIsOfferedAgain) {
  // The four backslashes are two in the text form, which reads them as one. The device is thus a
  // file in a folder NOWHERE that the test does not make.
  printed_pages::UseDescription(dir, "unitsPerInch 10\ndeviceName \"NOWHERE\\\\OUT.TXT\"\nfont \"F\" 10 \"\"\n");
  // Enter accepts the readiness prompt, and Escape declines the offer to try again.
  auto run = RunHeadless(dir.Path(), {"--keys", "3Ann{enter}Lee{enter}{enter}{esc}5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.transcript.find("Your printer is not responding."), std::string::npos);
  EXPECT_NE(run.transcript.find("ENTER to try again - ESC to quit"), std::string::npos);
}

}  // namespace
