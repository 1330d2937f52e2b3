// The worksheet menus: the ways back, and the first row of a sheet.
#include <string>

#include "printed_pages.h"

namespace {

// Goes on one character after each match, so overlapping matches count too: "aa" stands twice in
// "aaa". An empty text gives 0.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each test gets a tutor directory of its own, with the printer description in place before the
// program starts.
class WorksheetMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { printed_pages::UseDescription(dir, printed_pages::kFileDescription); }
  test_support::TutorDirectory dir;
};

// The keys open the worksheets, choose a kind, go back with 5, leave with C, and then quit and
// confirm. The question is expected twice, once on the way in and once after the 5, and nothing
// may have been printed.
TEST_F(WorksheetMenuTest, FiveGoesBackToTheKindsAndCToTheMainMenu) {
  auto run = test_support::RunHeadless(dir.Path(), {"--keys", "4A5C5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Count(run.transcript, "Which do you want a worksheet for?"), 2u);
  EXPECT_NE(run.transcript.find("Worksheet Menu"), std::string::npos);
  EXPECT_EQ(dir.ReadFile("PRINTOUT.TXT"), "");
}

// Here a level is chosen as well, so escape has to return past the level menu to the kinds.
TEST_F(WorksheetMenuTest, EscapeAtTheReadinessPromptGoesBackToTheKinds) {
  auto run = test_support::RunHeadless(dir.Path(), {"--keys", "4B3{esc}C5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Count(run.transcript, "Which do you want a worksheet for?"), 2u);
  EXPECT_EQ(dir.ReadFile("PRINTOUT.TXT"), "");
}

TEST_F(WorksheetMenuTest, TheLevelMenuNamesTheTopics) {
  auto run = test_support::RunHeadless(dir.Path(), {"--keys", "4B5C5y"});
  for (const char* topic : {"Like Fractions", "Unlike Fractions", "Whole - Fraction", "Mixed Number - Fraction"}) {
    EXPECT_NE(run.transcript.find(topic), std::string::npos) << topic;
  }
}

TEST_F(WorksheetMenuTest, ThePrintRunShowsWhatIsPrinted) {
  auto run = test_support::RunHeadless(dir.Path(), {"--keys", "4B2{enter}xC5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* status : {"Level II  - Unlike Fractions", "Creating Problems...", "Printing Worksheet...",
                             "Printing Answersheet...", "All done!"}) {
    EXPECT_NE(run.transcript.find(status), std::string::npos) << status;
  }
}

// Giving up in the printer's box leaves the worksheets for the main menu,
// whose quit question the script then answers.
TEST_F(WorksheetMenuTest, GivingUpReturnsToTheMainMenu) {
  // On Linux every write to /dev/full fails for lack of space, which brings up the question about
  // trying again.
  printed_pages::UseDescription(dir, "unitsPerInch 10\ndeviceName \"/dev/full\"\nfont \"F\" 10 \"\"\n");
  auto run = test_support::RunHeadless(dir.Path(), {"--keys", "4A1{enter}YN5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  // Y tries again and fails again, and N answers the second question.
  EXPECT_EQ(Count(run.transcript, "Keep trying (Y/N)?"), 2u);
  // Searches from the last question on, because the main menu's prompt was already shown before
  // the worksheets were opened.
  std::size_t gaveUp = run.transcript.rfind("Keep trying (Y/N)?");
  EXPECT_NE(run.transcript.find("Make selection (1, 2, 3, 4, or 5)", gaveUp), std::string::npos);
  EXPECT_EQ(run.transcript.find("All done!"), std::string::npos);
}

}  // namespace
