// How each problem stands on the worksheet and on the answer sheet: three
// text lines, numerators over a line of dashes over denominators. Every
// blank counts, since a row of problems is centred as a whole.
#include <cstdio>

#include "lessons/engine/arithmetic.h"
#include "worksheets/worksheets.h"

namespace worksheets {

namespace {

using lessons::Gcd;

// Numerators, the number and signs, denominators.
char* const top = cellLines[0];
char* const middle = cellLines[1];
char* const bottom = cellLines[2];

const WorksheetProblem& Problem(int index) { return worksheetProblems[index]; }
int Number(int index) { return index + 1; }

// A common divisor to reduce by; never 0, so a sheet cannot divide by it.
int Divisor(int a, int b) {
  int g = Gcd(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
  return g > 0 ? g : 1;
}

// Like fractions with room for the answer: adding, or subtracting the
// second from the first.
void LikeSheet(int i, char sign, int firstNum) {
  const WorksheetProblem& p = Problem(i);
  std::snprintf(top, kCellBytes, "     %2d    %2d         ", firstNum, p.num2);
  std::snprintf(middle, kCellBytes, "%2d. ---- %c --- = ---- ", Number(i), sign);
  std::snprintf(bottom, kCellBytes, "     %2d    %2d         ", p.den1, p.den1);
}

void AddingLikeSheet(int i) { LikeSheet(i, '+', Problem(i).num1); }
void SubtractingLikeSheet(int i) { LikeSheet(i, '-', Problem(i).num1 + Problem(i).num2); }

// Two fractions and an empty answer: adding like fractions with carrying,
// adding unlike fractions with or without, subtracting unlike fractions.
void TwoFractionSheet(int i, char sign, int secondDen) {
  const WorksheetProblem& p = Problem(i);
  std::snprintf(top, kCellBytes, "     %2d    %2d        ", p.num1, p.num2);
  std::snprintf(middle, kCellBytes, "%2d. ---- %c --- = ----", Number(i), sign);
  std::snprintf(bottom, kCellBytes, "     %2d    %2d        ", p.den1, secondDen);
}

void AddingUnlikeSheet(int i) { TwoFractionSheet(i, '+', Problem(i).den2); }
void AddingLikeCarryingSheet(int i) { TwoFractionSheet(i, '+', Problem(i).den1); }
void SubtractingUnlikeSheet(int i) { TwoFractionSheet(i, '-', Problem(i).den2); }

// Two fractions and a fraction for the answer.
void FractionAnswer(int i, char sign, int firstNum, int secondDen, int answerNum, int answerDen) {
  const WorksheetProblem& p = Problem(i);
  std::snprintf(top, kCellBytes, "     %2d    %2d     %2d ", firstNum, p.num2, answerNum);
  std::snprintf(middle, kCellBytes, "%2d. ---- %c --- = ----", Number(i), sign);
  std::snprintf(bottom, kCellBytes, "     %2d    %2d     %2d ", p.den1, secondDen, answerDen);
}

void AddingLikeAnswers(int i) {
  const WorksheetProblem& p = Problem(i);
  int g = Divisor(p.num1 + p.num2, p.den1);
  FractionAnswer(i, '+', p.num1, p.den1, (p.num1 + p.num2) / g, p.den1 / g);
}

// Printed as computed over the common denominator.
void AddingUnlikeAnswers(int i) {
  const WorksheetProblem& p = Problem(i);
  FractionAnswer(i, '+', p.num1, p.den2, p.resultNum, p.lcd);
}

void SubtractingLikeAnswers(int i) {
  const WorksheetProblem& p = Problem(i);
  FractionAnswer(i, '-', p.num1 + p.num2, p.den1, p.num1, p.den1);
}

void SubtractingUnlikeAnswers(int i) {
  const WorksheetProblem& p = Problem(i);
  int g = Divisor(p.resultNum, p.lcd);
  FractionAnswer(i, '-', p.num1, p.den2, p.resultNum / g, p.lcd / g);
}

// The carried sums show their whole 1 before the reduced fraction.
void AddingLikeCarryingAnswers(int i) {
  const WorksheetProblem& p = Problem(i);
  int g = Divisor(p.num1 + p.num2, p.den1);
  std::snprintf(top, kCellBytes, "     %2d    %2d     %2d ", p.num1, p.num2, (p.num1 + p.num2) / g - p.den1 / g);
  std::snprintf(middle, kCellBytes, "%2d. --- + --- = 1 ---", Number(i));
  std::snprintf(bottom, kCellBytes, "     %2d    %2d     %2d ", p.den1, p.den1, p.den1 / g);
}

void AddingUnlikeCarryingAnswers(int i) {
  const WorksheetProblem& p = Problem(i);
  int g = Divisor(p.resultNum, p.lcd);
  std::snprintf(top, kCellBytes, "     %2d    %2d       %2d", p.num1, p.num2, (p.resultNum - p.lcd) / g);
  std::snprintf(middle, kCellBytes, "%2d. ---- + --- =  1 --", Number(i));
  std::snprintf(bottom, kCellBytes, "     %2d    %2d       %2d", p.den1, p.den2, p.lcd / g);
}

void WholeMinusFractionSheet(int i) {
  const WorksheetProblem& p = Problem(i);
  std::snprintf(top, kCellBytes, "        %2d         ", p.num1);
  std::snprintf(middle, kCellBytes, "%2d. 1 - --- = ---- ", Number(i));
  std::snprintf(bottom, kCellBytes, "        %2d         ", p.den1);
}

void WholeMinusFractionAnswers(int i) {
  const WorksheetProblem& p = Problem(i);
  std::snprintf(top, kCellBytes, "        %2d     %2d  ", p.num1, p.den1 - p.num1);
  std::snprintf(middle, kCellBytes, "%2d. 1 - --- = ---  ", Number(i));
  std::snprintf(bottom, kCellBytes, "        %2d     %2d  ", p.den1, p.den1);
}

void MixedMinusFractionSheet(int i) {
  const WorksheetProblem& p = Problem(i);
  std::snprintf(top, kCellBytes, "       %2d    %2d           ", p.num1, p.num2);
  std::snprintf(middle, kCellBytes, "%2d. %d ---- - --- =   ---- ", Number(i), p.whole);
  std::snprintf(bottom, kCellBytes, "       %2d    %2d           ", p.den1, p.den2);
}

// The answer's whole, borrowed from or not, stands right before its bar.
void MixedMinusFractionAnswers(int i) {
  const WorksheetProblem& p = Problem(i);
  std::snprintf(top, kCellBytes, "       %2d    %2d       %2d  ", p.num1, p.num2, p.resultNum);
  std::snprintf(middle, kCellBytes, "%2d. %d ---- - --- =  %2d---- ", Number(i), p.whole, p.resultWhole);
  std::snprintf(bottom, kCellBytes, "       %2d    %2d       %2d  ", p.den1, p.den2, p.lcd);
}

}  // namespace

const ProblemLayout WorksheetLayouts[2][4] = {
    {AddingLikeSheet, AddingUnlikeSheet, AddingLikeCarryingSheet, AddingUnlikeSheet},
    {SubtractingLikeSheet, SubtractingUnlikeSheet, WholeMinusFractionSheet, MixedMinusFractionSheet},
};
const ProblemLayout AnswerLayouts[2][4] = {
    {AddingLikeAnswers, AddingUnlikeAnswers, AddingLikeCarryingAnswers, AddingUnlikeCarryingAnswers},
    {SubtractingLikeAnswers, SubtractingUnlikeAnswers, WholeMinusFractionAnswers, MixedMinusFractionAnswers},
};

}  // namespace worksheets
