// A printer whose line is narrower than the lines of a sheet: each line
// too wide for it goes on at the start of the next line, where the
// character that would pass the right margin starts a new line. Every
// line of the report and every problem of a worksheet is then on paper,
// whole and in order, as the same run prints them at ten characters an inch.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "printed_pages.h"

namespace printing_test {
namespace {

// Text at `pitch` characters an inch on 72 units an inch into PRINTOUT.TXT;
// fine moves send nothing, so the file holds only the text and its blanks.
std::string NarrowDescription(const char* pitch) {
  return std::string("unitsPerInch 72\ndeviceName \"PRINTOUT.TXT\"\nmoveMode 0\nfont \"Narrow\" ") + pitch + " \"\"\n";
}

// The lines with text, without the blanks before it.
std::vector<std::string> TextLines(const std::vector<std::string>& lines) {
  std::vector<std::string> text;
  for (const std::string& line : lines) {
    if (line.find_first_not_of(' ') != std::string::npos)
      text.push_back(line.substr(printed_pages::LeadingBlanks(line)));
  }
  return text;
}

// Reads the narrow printout against the text lines it must hold, in order:
// a line as long as the printer's whole line may go on in the next ones.
void ExpectOnPaper(const std::vector<std::string>& printed, const std::vector<std::string>& expected,
                   std::size_t lineWidth) {
  std::size_t at = 0;
  auto blank = [](const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    while (at < printed.size() && blank(printed[at])) ++at;
    ASSERT_LT(at, printed.size()) << "text line " << i + 1 << " is missing: \"" << expected[i] << "\"";
    bool full = printed[at].size() == lineWidth;
    std::string text = printed[at].substr(printed_pages::LeadingBlanks(printed[at]));
    for (++at; full && text.size() < expected[i].size() && at < printed.size(); ++at) {
      full = printed[at].size() == lineWidth;
      text += printed[at];
    }
    ASSERT_EQ(text, expected[i]) << "text line " << i + 1;
  }
  for (; at < printed.size(); ++at) EXPECT_TRUE(blank(printed[at])) << "more text: \"" << printed[at] << "\"";
}

struct WrapCase {
  const char* name;
  const char* pitch;
  std::size_t lineWidth;  // characters on the 8-inch line
  const char* keys;
};
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class WrappedLines : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappedLines, EveryLineIsOnPaperWholeAndInOrder) {
  const WrapCase& c = GetParam();
  auto printed = [&](const std::string& description) {
    test_support::TutorDirectory dir;
    printed_pages::UseDescription(dir, description);
    auto run = test_support::RunHeadless(dir.Path(), {"--keys", c.keys});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.transcript.find("All done!"), std::string::npos);
    return printed_pages::Lines(dir.ReadFile("PRINTOUT.TXT"));
  };
  const std::vector<std::string> reference = printed(printed_pages::kFileDescription);
  const std::vector<std::string> narrow = printed(NarrowDescription(c.pitch));

  std::size_t widest = 0;
  for (const std::string& line : narrow) widest = std::max(widest, line.size());
  EXPECT_EQ(widest, c.lineWidth) << "the lines must fill the printer's line, and not pass it";
  const std::vector<std::string> expected = TextLines(reference);
  ASSERT_GT(expected.size(), 15u);
  ExpectOnPaper(narrow, expected, c.lineWidth);
}

const WrapCase kWrapCases[] = {
    {"ReportAtFive", "5", 40, "3Ann{enter}Lee{enter}{enter}x5y"},
    {"ReportAtEight", "8", 64, "3Ann{enter}Lee{enter}{enter}x5y"},
    {"AddingWorksheetAtFive", "5", 40, "4A1{enter}xC5y"},
    {"AddingWorksheetAtEight", "8", 64, "4A1{enter}xC5y"},
    {"MixedWorksheetAtFive", "5", 40, "4B4{enter}xC5y"},
    {"MixedWorksheetAtEight", "8", 64, "4B4{enter}xC5y"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WrappedLines, ::testing::ValuesIn(kWrapCases),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace printing_test
