// The worksheet and its answer sheet: a header, nine rows of problems side
// by side, and the end of the page.
#include <cstdio>
#include <cstring>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/lesson_selection.h"
#include "printing/printing.h"
#include "worksheets/worksheets.h"

namespace worksheets {

namespace {

// Nine rows use 27 problems when adding and 18 when subtracting, within the 40 that are drawn.
constexpr int kRows = 9;

using printing::Aborted;

void PrintLine(const char* text) { printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, text); }

bool Adding() { return lessons::currentCategory == kAdding; }
// An adding cell is at most 22 characters, so three with their four leading blanks take 78 of the
// 79 a row can hold. The mixed-number subtraction cells are 26 or more, and three of those would
// need at least 90.
int ProblemsPerRow() { return Adding() ? 3 : 2; }

}  // namespace

void ClearRowLines() {
  for (char* line : rowLines) line[0] = '\0';
}

void ClearProblemCells() {
  for (char* line : cellLines) line[0] = '\0';
}

// Joins the current cell to the right end of the row, line by line, stopping at the first blank
// line. The lines of a cell must be equally long, or the next problem's numerators, bars and
// denominators would no longer stand above each other. Text beyond the row's size is cut off.
void AppendProblemCells() {
  for (int i = 0; i < kCellLines && cellLines[i][0] != '\0'; ++i) {
    std::size_t used = std::strlen(rowLines[i]);
    std::snprintf(rowLines[i] + used, kRowBytes - used, "    %s", cellLines[i]);
  }
}

void PrintRowLines() {
  for (int i = 0; i < kCellLines && rowLines[i][0] != '\0'; ++i) {
    PrintLine(rowLines[i]);
    if (Aborted()) return;
  }
}

// Returns as soon as the job is aborted; the caller has to ask Aborted() itself, since nothing is
// returned.
void PrintSheetHeader(const char* title, bool withNameLine) {
  printing::PrintNewLines(2);
  if (Aborted()) return;
  PrintLine("Calcuvane:  Fractions");
  if (Aborted()) return;
  char line[kRowBytes];
  std::snprintf(line, sizeof line, "%s for:  %s", title, lessons::categoryTitle);
  PrintLine(line);
  if (Aborted()) return;
  std::snprintf(line, sizeof line, "%s - %s", lessons::levelTitle, lessons::topicTitle);
  PrintLine(line);
  if (Aborted()) return;
  printing::PrintNewLines(2);
  if (Aborted()) return;
  if (withNameLine) {
    PrintLine("Name:  ______________________________     Date:  ____________________");
  } else {
    printing::PrintNewLines(1);
  }
  if (Aborted()) return;
  char rule[79];
  std::memset(rule, '=', 78);
  rule[78] = '\0';
  PrintLine(rule);
  if (Aborted()) return;
  PrintLine(Adding() ? "Add the fractions:" : "Subtract the fractions:");
  if (Aborted()) return;
  printing::PrintChar('\n');
}

// The layout writes into the shared cellLines, so each cell must be cleared, filled and appended
// before the next one. With three a row, row 2 and position 1 give index 7, which is printed as
// problem 8.
void PrintSheet(const ProblemLayout layout) {
  int perRow = ProblemsPerRow();
  for (int row = 0; row < kRows; ++row) {
    ClearRowLines();
    for (int position = 0; position < perRow; ++position) {
      ClearProblemCells();
      layout(row * perRow + position);
      AppendProblemCells();
    }
    PrintRowLines();
    if (Aborted()) return;
    printing::PrintNewLines(3);
    if (Aborted()) return;
  }
  printing::PrintFormFeed();
}

// Both sheets print from the one set drawn here, so the answers belong to the worksheet's
// problems; drawing again between them would break that. The choice is checked before kind and
// level - 1 index the layout tables.
void MakeWorksheets() {
  GenerateProblems();
  if (!ValidWorksheetChoice()) return;
  int kind = lessons::currentCategory;
  int level = lessons::currentLevel;
  gfx::PutText(18, 20.0f, 3, "Printing Worksheet...");
  PrintSheetHeader("Worksheet", true);
  if (Aborted()) return;
  PrintSheet(WorksheetLayouts[kind][level - 1]);
  if (Aborted()) return;
  gfx::PutText(20, 20.0f, 3, "Printing Answersheet...");
  PrintSheetHeader("Answersheet", false);
  if (Aborted()) return;
  PrintSheet(AnswerLayouts[kind][level - 1]);
}

}  // namespace worksheets
