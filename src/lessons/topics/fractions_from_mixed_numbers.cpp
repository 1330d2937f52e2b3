// Topic "Fractions from Mixed Numbers" (module FromWholeFractions, level 4):
// w a1/d1 − a2/d2 over the LCD, borrowing one from the whole number when the
// first numerator is the smaller. The answer's fraction is left as it is.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/answer_entries.h"
#include "lessons/steps/mixed_numeral_steps.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace FractionsFromMixedNumbers {

using namespace lessons;

namespace {

// w a1/d1 − a2/d2: unlike, c1 + c2 above the LCD and prime to it; w 1 to 9 (10 rarely).
Problem RandomProblem(LessonMode) {
  Problem p = RandomFractionPair([](const OverLcd& o) {
    const auto n = static_cast<std::int16_t>(o.c1 + o.c2);
    return n > o.lcd && Gcd(n, o.lcd) == 1;
  });
  p.first.whole = RandomWholeNumber();
  return p;
}

// The whole number and both bars, on the problem's row and the working row.
const char* WholeLine(const Problem& problem) {
  return FormatLine(" %d \5\5\5  -  \5\5\5  =   \5\5\5", problem.first.whole);
}

void ShowProblem(const Problem& problem, LessonMode) { DrawMixedProblem(problem, WholeLine(problem)); }

// c1′ − c2 over the LCD, after any borrowing. Returns the right entries.
int SubtractTheNumerators(LessonModule& module, const FirstAfterBorrowing& first, const OverLcd& o, LessonMode mode) {
  const int difference = first.numerator - o.c2;
  int right = 0;
  std::int16_t style = 3;
  if (first.borrowing) ShowBorrowing(first);
  PutWrapped(14, 1, "Subtract the numerators.");
  input::Delay(2);
  if (mode == kDemonstration) {
    PutNumber(9, 21, 1, o.c2);
    if (!first.borrowing) PutNumber(9, 13, 1, o.c1);
  } else {
    char prompt[40], worked[40];
    std::snprintf(prompt, sizeof prompt, " %d - %d = ", first.numerator, o.c2);
    std::snprintf(worked, sizeof worked, "%d - %d = %d", first.numerator, o.c2, difference);
    if (!AskStep(module, 16, prompt, difference, worked, right)) style = 2;
  }
  PutNumber(9, 30, style, difference);
  input::Delay(1);
  return right;
}

int WorkExample(LessonModule& module, const Problem& problem, LessonMode mode) {
  const bool demonstration = mode == kDemonstration;
  const OverLcd o = ToLcd(problem.first.part, problem.second.part);
  const FirstAfterBorrowing first = BorrowForSubtracting(problem);
  int right = WorkToLcd(module, problem, WholeLine(problem), mode, true);
  right += SubtractTheNumerators(module, first, o, mode);
  bool wholeWrong = false;
  if (demonstration) {
    PutNumber(9, 21, 3, o.c2);
    if (!first.borrowing) PutNumber(9, 13, 3, o.c1);
    PutWrapped(16, 3, FormatLine("The whole number is %d.", first.whole));
  } else {
    PressAnyKey(16);
    right += AskWholeNumber(module, "The whole number is: ", first.whole, wholeWrong);
  }
  PutNumber(10, 27, 3, first.whole);
  SayWithName(18, 20, 1, demonstration || wholeWrong ? "That's how we do it!" : "Wonderful!");
  return right;
}

int PracticeProblem(LessonModule& module, const Problem& problem, LessonMode) {
  const OverLcd o = ToLcd(problem.first.part, problem.second.part);
  const FirstAfterBorrowing first = BorrowForSubtracting(problem);
  const MixedAnswer answer = {first.whole, static_cast<std::int16_t>(first.numerator - o.c2), o.lcd, 1, 0, 0};
  return PracticeMixedNumeral(module, problem, answer, WorkExample);
}

constexpr Topic kTopic = {RandomProblem, ShowProblem, {WorkExample, PracticeProblem}};

}  // namespace

}  // namespace FractionsFromMixedNumbers

const lessons::Topic topics::fractionsFromMixedNumbers = FractionsFromMixedNumbers::kTopic;
