// The bytes the print head sends for each resolution, pitch and move mode.
#include <functional>
#include <ostream>
#include <string>

#include "printer_fixture.h"

namespace printing_test {
namespace {

using namespace std::string_literals;
using printing::kMarginEdge;

struct HeadCase {
  // Also becomes the last part of the test's name, see the instantiation below the table.
  const char* name;
  std::string description;  // text form; device OUT.TXT
  std::function<void()> print;
  std::string expected;  // all bytes of the job, from open to close
  double expectedX;      // the print position afterwards; < 0: not checked
};
// GoogleTest calls this to show a parameter; without it a failure would dump the raw bytes of the
// struct.
void PrintTo(const HeadCase& c, std::ostream* out) { *out << c.name; }

// The move command is "<" and its suffix ">", so each move stands out in the expected bytes. The
// font's select sequence is empty and adds nothing to them. Further settings go in through extra,
// as whole lines that end in a newline.
std::string Description(const char* units, const char* pitch, const char* moveMode, const std::string& extra = "") {
  return "unitsPerInch "s + units + "\ndeviceName \"OUT.TXT\"\nmoveMode " + moveMode +
         "\nmoveSequence \"<\"\nmoveSuffix \">\"\n" + extra + "font \"F\" " + pitch + " \"\"\n";
}

std::string Times(int count, const std::string& piece) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// Line feed comes first, then carriage return. It has to stay above kHeadCases, whose entries copy
// it while they are built: objects in one file are initialized in the order they are defined.
const std::string kNewLine = "\n\r";

// PrinterTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PrintHeadTable : public PrinterTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(PrintHeadTable, SendsTheBytesAndKeepsThePosition) {
  const HeadCase& c = GetParam();
  Describe(c.description);
  // Has to stop the test on failure, because the active job is dereferenced below without a check.
  ASSERT_EQ(Open(), 0);
  c.print();
  // Read before the close, while the job is still the active one.
  double x = printing::ActiveJob()->x;
  printing::ClosePrinterJob();
  EXPECT_EQ(Printed(), c.expected);
  if (c.expectedX >= 0) {
    EXPECT_DOUBLE_EQ(x, c.expectedX);
  }
}

// A character is unitsPerInch / pitch units wide: at 120 and 10 that is 12, so MoveRight(30) sends
// two blanks (24) and six single steps. At 720 and 2 it is 360, so a move of 300 holds no whole
// character and goes out as move commands alone. Byte mode splits it into 255 + 45 (0x2d). With a
// count offset of 1 the largest move is 254, so 300 becomes 254 + 46, sent as 0xff and 0x2f.
// Zero-run mode sends the count and then one zero more than the count.
const HeadCase kHeadCases[] = {
    {"CentredOnTheEightInchLine", Description("10", "10", "0"),
     [] { printing::PrintCentredLine(kMarginEdge, kMarginEdge, "ABCDEFGHIJKLMNOPQRST"); },
     Times(30, " ") + "ABCDEFGHIJKLMNOPQRST" + kNewLine, 0},
    {"CentredOnOnePosition", Description("10", "10", "0"), [] { printing::PrintCentred(2.0, 2.0, "ABCD"); },
     Times(18, " ") + "ABCD", 22},
    {"OverlappingTextIsLeftOut", Description("10", "10", "0"),
     [] {
       printing::PrintString(std::string(45, 'x').c_str());
       // Centred on 80 columns, "AB" would start at column 39, but the head already stands at 45
       // and does not go back. Nothing is sent and the position stays.
       printing::PrintCentred(kMarginEdge, kMarginEdge, "AB");
     },
     std::string(45, 'x'), 45},
    {"StepModeWholeCharactersFirst", Description("120", "10", "0"), [] { printing::MoveRight(30); },
     "  " + Times(6, "<") + ">", 30},
    {"ByteModeCount", Description("120", "10", "1"), [] { printing::MoveRight(11); }, "<\x0b>", 11},
    {"ByteModeBeyond255IsSeveralMoves", Description("720", "2", "1"), [] { printing::MoveRight(300); }, "<\xff><\x2d>",
     300},
    {"DigitModeOneDigit", Description("720", "2", "2"), [] { printing::MoveRight(7); }, "<7>", 7},
    {"DigitModeTwoDigits", Description("720", "2", "2"), [] { printing::MoveRight(42); }, "<42>", 42},
    {"DigitModeBeyond99IsSeveralMoves", Description("720", "2", "2"), [] { printing::MoveRight(123); }, "<99><24>",
     123},
    {"ZeroRunMode", Description("720", "2", "3"), [] { printing::MoveRight(3); }, "<\x03" + std::string(4, '\0') + ">",
     3},
    {"ZeroRunModeBeyond255IsSeveralMoves", Description("720", "1", "3"), [] { printing::MoveRight(257); },
     "<\xff" + std::string(256, '\0') + "><\x02" + std::string(3, '\0') + ">", 257},
    {"CountOffsetIsAddedToEveryMove", Description("720", "1", "1", "moveCountOffset 1\n"),
     [] { printing::MoveRight(300); }, "<\xff><\x2f>", 300},
    {"UnknownModeSendsTheBareCommand", Description("720", "2", "7"), [] { printing::MoveRight(30); }, "<>", 30},
    {"FontSelectedAgainAfterEveryMove",
     "unitsPerInch 720\ndeviceName \"OUT.TXT\"\nmoveMode 2\nmoveSequence \"<\"\nmoveSuffix \">\"\n"
     "reselectAfterMove 1\nfont \"F\" 2 \"F\"\n",
     // font 0 is selected by the resets at open and close as well
     [] { printing::MoveRight(150); }, "F<99>F<51>FF", 150},
    {"CoarsePrinterMovesBySpaces", Description("50", "10", "0"), [] { printing::MoveRight(7); }, "   ", 7},
    {"FineMoveRoundsThePosition", Description("120", "9", "0"),
     [] {
       printing::PrintChar('A');  // 13.33 units wide
       // 13.33 + 5 is 18.33, which the move leaves as the whole number 18.
       printing::MoveRight(5);
     },
     "A" + Times(5, "<") + ">", 18},
    {"WideTextWrapsAtTheRightMargin", Description("10", "10", "0"),
     [] { printing::PrintString(std::string(81, 'A').c_str()); }, std::string(80, 'A') + kNewLine + "A", 1},
    {"CentredTextWiderThanTheLineStartsAtTheEdgeAndWraps", Description("10", "10", "0"),
     [] { printing::PrintCentredLine(kMarginEdge, kMarginEdge, std::string(82, 'A').c_str()); },
     std::string(80, 'A') + kNewLine + "AA" + kNewLine, 0},
    {"ControlAndHighCharactersAreDropped", Description("10", "10", "0"),
     // clang-format off
     [] { printing::PrintString("A\x01\x1b\x7f\x80\xff" "B"); }, "A\x7f" "B", 3},
    {"UnderscoreAndCaretPrintAsThemselves", Description("10", "10", "0"),
     [] { printing::PrintString("_^_"); }, "_^_", 3},
    {"TabToTheNextMultipleOfEight", Description("10", "10", "0"),
     [] { printing::PrintString("AB\tC\tD"); }, "AB" + Times(6, " ") + "C" + Times(7, " ") + "D", 17},
    {"TabAtTheLineStart", Description("10", "10", "0"),
     [] { printing::PrintString("\tA"); }, Times(8, " ") + "A", 9},
    // clang-format on
    {"TabPastTheMarginStartsANewLine", Description("10", "10", "0"),
     [] { printing::PrintString((std::string(80, 'x') + "\tA").c_str()); }, std::string(80, 'x') + kNewLine + "A", 1},
    {"LineFeedCharacterIsANewLine", Description("10", "10", "0"), [] { printing::PrintString("A\nB"); },
     "A" + kNewLine + "B", 1},
    {"FormFeedOnLineOneFillsThePage", Description("10", "10", "0"), [] { printing::PrintFormFeed(); },
     Times(66, kNewLine), 0},
    {"FormFeedCharacterEndsThePage", Description("10", "10", "0"),
     [] {
       printing::PrintNewLines(60);
       printing::PrintChar('\f');
     },
     Times(66, kNewLine), 0},
};

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PrintHeadTable, ::testing::ValuesIn(kHeadCases),
                         [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

using PrintJobTest = PrinterTest;

TEST_F(PrintJobTest, FormFeedAtLineOneLeavesTheJobOnTheNextPage) {
  Describe(kPlainDescription);
  ASSERT_EQ(Open(), 0);
  printing::PrintFormFeed();
  // A feed on line one is not taken as "already at the top": it uses up a whole page.
  EXPECT_EQ(printing::ActiveJob()->pageNumber, 2);
  EXPECT_EQ(printing::ActiveJob()->lineNumber, 1);
}

TEST_F(PrintJobTest, SixtySixNewLinesMakeAPage) {
  Describe(kPlainDescription);
  ASSERT_EQ(Open(), 0);
  printing::PrintNewLines(65);
  EXPECT_EQ(printing::ActiveJob()->pageNumber, 1);
  EXPECT_EQ(printing::ActiveJob()->lineNumber, 66);
  printing::PrintNewLine();
  EXPECT_EQ(printing::ActiveJob()->pageNumber, 2);
  EXPECT_EQ(printing::ActiveJob()->lineNumber, 1);
}

TEST_F(PrintJobTest, EveryResetSendsItsSequencesInOrder) {
  Describe(
      "unitsPerInch 10\ndeviceName \"OUT.TXT\"\ninitSequence \"I\"\nboldOnSequence \"b\"\n"
      "boldOffSequence \"B\"\nunderlineOnSequence \"u\"\nunderlineOffSequence \"U\"\n"
      "font \"F\" 10 \"F\"\nfont \"G\" 12 \"G\"\n");
  ASSERT_EQ(Open(), 0);
  printing::PrintChar('x');
  printing::ClosePrinterJob();
  // The reset runs once at open and once at close, around the "x". It sends init, bold off,
  // underline off and then the first font; the two "on" sequences and font G stay out.
  EXPECT_EQ(Printed(), "IBUFxIBUF");
}

TEST_F(PrintJobTest, SequenceCountsTakenAsSigned) {
  // 128 and more send nothing; a count past the field's 9 bytes stops there.
  Describe(
      "unitsPerInch 10\ndeviceName \"OUT.TXT\"\ninitSequence raw \"\\x80abc\"\n"
      "boldOffSequence raw \"\\x0c123456789\"\nfont \"F\" 10 \"\"\n");
  ASSERT_EQ(Open(), 0);
  printing::ClosePrinterJob();
  // Nothing is printed in between, so the nine digits come once from the reset at open and once
  // from the one at close. The count 0x0c asks for 12 but is cut to 9; 0x80 is negative as a
  // signed byte.
  EXPECT_EQ(Printed(), "123456789123456789");
}

TEST_F(PrintJobTest, AThirdJobIsRefused) {
  Describe(kPlainDescription);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Open(), 0);  // the first job's stream is closed, the job still counts
  EXPECT_EQ(printing::openJobCount, 2);
  // Both places are taken, and opening a second job did not free the first one's.
  EXPECT_EQ(Open(), -1);
}

TEST_F(PrintJobTest, CloseWithoutAJobDoesNothing) {
  printing::ClosePrinterJob();
  // The count must not drop below zero, or a later run could open more jobs than there is room
  // for.
  EXPECT_EQ(printing::openJobCount, 0);
  EXPECT_EQ(printing::ActiveJob(), nullptr);
}

}  // namespace
}  // namespace printing_test
