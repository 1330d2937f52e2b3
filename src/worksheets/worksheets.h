// "4.  Worksheets": worksheet menus, problem sets and sheet layouts.
#pragma once

#include <cstdint>

#include "catalogue/topic_catalogue.h"

namespace worksheets {

// The worksheet kinds, held in lessons::currentCategory while a worksheet
// is chosen (counted from 0 here, unlike the lessons).
constexpr std::int16_t kAdding = static_cast<std::int16_t>(catalogue::SheetKind::kAdding);
constexpr std::int16_t kSubtracting = static_cast<std::int16_t>(catalogue::SheetKind::kSubtracting);

struct WorksheetProblem {
  std::int16_t num1;
  std::int16_t den1;  // the common denominator of like problems
  std::int16_t num2;
  std::int16_t den2;
  std::int16_t lcd;
  std::int16_t resultNum;  // the exact sum or difference over lcd
  std::int16_t whole;      // of a mixed minuend
  std::int16_t resultWhole;

  bool operator==(const WorksheetProblem&) const = default;
};

constexpr int kProblemCount = 40;

// How each worksheet rule of the catalogue draws a problem, by rule.
using ProblemMaker = void (*)(WorksheetProblem&);
extern const ProblemMaker ProblemMakers[catalogue::kSheetRuleCount];

void WorksheetMenu();
// The start state: no problems drawn, the layout lines blank.
void ResetWorksheets();
// currentCategory and currentLevel name one of the eight worksheet topics.
bool ValidWorksheetChoice();
// Makes a fresh problem set for currentCategory and currentLevel and
// prints the worksheet and its answer sheet, with a print job open.
void MakeWorksheets();
void GenerateProblems();

// ---- sheet layout -------------------------------------------------------------------
constexpr int kCellLines = 4;   // the fourth is never filled
constexpr int kCellBytes = 41;  // up to 40 characters
constexpr int kRowBytes = 80;   // up to 79 characters

// Everything of the worksheets' that changes while the program runs.
struct WorksheetsState {
  WorksheetProblem worksheetProblems[kProblemCount] = {};
  char cellLines[kCellLines][kCellBytes] = {};
  char rowLines[kCellLines][kRowBytes] = {};

  bool operator==(const WorksheetsState&) const = default;
};
extern WorksheetsState state;

inline WorksheetProblem (&worksheetProblems)[kProblemCount] = state.worksheetProblems;
inline char (&cellLines)[kCellLines][kCellBytes] = state.cellLines;
inline char (&rowLines)[kCellLines][kRowBytes] = state.rowLines;

// Fills cell lines 1 to 3 (cellLines[0..2]) for the problem of that index.
using ProblemLayout = void (*)(int problemIndex);
// [kind][level - 1]: the worksheet's and the answer sheet's layouts.
extern const ProblemLayout WorksheetLayouts[2][4];
extern const ProblemLayout AnswerLayouts[2][4];

void PrintSheetHeader(const char* title, bool withNameLine);
void PrintSheet(const ProblemLayout layout);
void ClearRowLines();
void ClearProblemCells();
void AppendProblemCells();
void PrintRowLines();

}  // namespace worksheets
