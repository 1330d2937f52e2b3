// Single problems laid out as the sheets print them: the worked examples
// of adding and subtracting, and the widths every blank of a row depends on.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "lessons/engine/lesson_selection.h"
#include "worksheets/worksheets.h"

namespace {

using worksheets::WorksheetProblem;

// One problem with the three lines its cell must show. The kind and level pick the layout
// function: kind 0 adds and 1 subtracts, and the level counts from 1, so the test takes one off
// for the index.
struct LayoutCase {
  const char* name;
  int kind;
  int level;
  bool answers;
  WorksheetProblem problem;  // num1, den1, num2, den2, lcd, resultNum, whole, resultWhole
  const char* top;
  const char* middle;
  const char* bottom;
};
// GoogleTest calls this to print a parameter, so a failure shows the case's name instead of its
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class SheetLayout : public ::testing::TestWithParam<LayoutCase> {};

// The layout functions work on shared arrays: they take a problem by its index and write to the
// cell lines. The problem goes into slot 0, which prints as number 1, and the cells are cleared
// before the call so that nothing from an earlier case remains.
TEST_P(SheetLayout, CellLines) {
  const LayoutCase& c = GetParam();
  worksheets::worksheetProblems[0] = c.problem;
  worksheets::ClearProblemCells();
  (c.answers ? worksheets::AnswerLayouts : worksheets::WorksheetLayouts)[c.kind][c.level - 1](0);
  EXPECT_STREQ(worksheets::cellLines[0], c.top);
  EXPECT_STREQ(worksheets::cellLines[1], c.middle);
  EXPECT_STREQ(worksheets::cellLines[2], c.bottom);
  // A problem uses three lines, so the fourth must still be empty.
  EXPECT_STREQ(worksheets::cellLines[3], "");
}

// Fields left at 0 are not needed by that layout. In the like subtraction {2, 6, 2} the first
// numerator is printed as the sum, 2 + 2 = 4, so 4/6 - 2/6 leaves 2/6. In the carrying case 8 over
// 6 is shown as 1 and 1/3. Borrowing turns 1 1/3 - 1/2 into 8/6 - 3/6 = 5/6 with a whole of 0.
const LayoutCase kLayouts[] = {
    // clang-format off
    {"AddingLikeWorksheet", 0, 1, false, {1, 5, 2, 0, 0, 0, 0, 0},
     "      1     2         ", " 1. ---- + --- = ---- ", "      5     5         "},
    {"AddingLikeAnswerReduced", 0, 1, true, {2, 6, 1, 0, 0, 0, 0, 0},
     "      2     1      1 ", " 1. ---- + --- = ----", "      6     6      2 "},
    {"AddingUnlikeAnswer", 0, 2, true, {1, 2, 1, 3, 6, 5, 0, 0},
     "      1     1      5 ", " 1. ---- + --- = ----", "      2     3      6 "},
    {"AddingUnlikeAnswerNotReduced", 0, 2, true, {1, 6, 1, 3, 6, 3, 0, 0},
     "      1     1      3 ", " 1. ---- + --- = ----", "      6     3      6 "},
    {"CarryingLikeAnswerShowsTheWhole", 0, 3, true, {5, 6, 3, 0, 0, 0, 0, 0},
     "      5     3      1 ", " 1. --- + --- = 1 ---", "      6     6      3 "},
    {"CarryingUnlikeAnswerShowsTheWhole", 0, 4, true, {5, 6, 1, 2, 6, 8, 0, 0},
     "      5     1        1", " 1. ---- + --- =  1 --", "      6     2        3"},
    {"SubtractingLikeWorksheet", 1, 1, false, {2, 6, 2, 0, 0, 0, 0, 0},
     "      4     2         ", " 1. ---- - --- = ---- ", "      6     6         "},
    {"SubtractingLikeAnswerNotReduced", 1, 1, true, {2, 6, 2, 0, 0, 0, 0, 0},
     "      4     2      2 ", " 1. ---- - --- = ----", "      6     6      6 "},
    {"WholeMinusFractionAnswer", 1, 3, true, {3, 7, 0, 0, 0, 0, 0, 0},
     "         3      4  ", " 1. 1 - --- = ---  ", "         7      7  "},
    {"MixedMinusFractionBorrowingFromOne", 1, 4, true, {1, 3, 1, 2, 6, 5, 1, 0},
     "        1     1        5  ", " 1. 1 ---- - --- =   0---- ", "        3     2        6  "},
    {"MixedMinusFractionWholeOfTenIsWider", 1, 4, false, {1, 3, 1, 2, 6, 5, 10, 9},
     "        1     1           ", " 1. 10 ---- - --- =   ---- ", "        3     2           "},
    // clang-format on
};

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Examples, SheetLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Three cells of 22 characters, each after four blanks: a row of 78.
TEST(SheetRow, ThreeAddingCellsMakeARowOf78) {
  lessons::currentCategory = worksheets::kAdding;
  worksheets::worksheetProblems[0] = {1, 5, 2, 0, 0, 0, 0, 0};
  worksheets::ClearRowLines();
  // The row lines are cleared once before the loop and grow with each pass, while the cell lines
  // are cleared in every pass and filled anew.
  for (int position = 0; position < 3; ++position) {
    worksheets::ClearProblemCells();
    worksheets::WorksheetLayouts[0][0](0);
    worksheets::AppendProblemCells();
  }
  for (int line = 0; line < 3; ++line) EXPECT_EQ(std::strlen(worksheets::rowLines[line]), 78u) << line;
  EXPECT_STREQ(worksheets::rowLines[3], "");
}

}  // namespace
