// Topic "Subtracting Mixed Numbers" (module MixedNumerals, level 2): both
// fractions over the LCD, one borrowed from the first whole number when its
// numerator is the smaller, then the numerators and the whole numbers
// subtracted. The answer's fraction is left as it is.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/answer_entries.h"
#include "lessons/steps/mixed_numeral_steps.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace SubtractingMixedNumbers {

using namespace lessons;

namespace {

// w1 a1/d1 − w2 a2/d2: w1 > w2, unlike fractions whose converted numerators add to more than the LCD.
Problem RandomProblem(LessonMode) {
  return RandomMixedPair([](int w1, int w2) { return w1 > w2; });
}

// The whole numbers and the bars, on the problem's row and the working row.
const char* WholeLine(const Problem& problem) {
  return FormatLine(" %d \5\5\5 - %d \5\5\5  =   \5\5\5", problem.first.whole, problem.second.whole);
}

void ShowProblem(const Problem& problem, LessonMode) { DrawMixedProblem(problem, WholeLine(problem)); }

// The first numerator and whole number as they stand after any borrowing.
void PutFirstAfterBorrowing(const FirstAfterBorrowing& first, const OverLcd& o, std::int16_t numeratorStyle,
                            std::int16_t wholeStyle) {
  if (first.borrowing)
    PutNumber(8, 13, numeratorStyle, first.numerator);
  else
    PutNumber(9, 13, numeratorStyle, o.c1);
  PutNumber(10, first.borrowing ? 8 : 10, wholeStyle, first.whole);
}

// c1′ − c2 over the LCD, after any borrowing. Returns the right entries.
int SubtractTheNumerators(LessonModule& module, const FirstAfterBorrowing& first, const OverLcd& o, LessonMode mode) {
  const int difference = first.numerator - o.c2;
  int right = 0;
  if (first.borrowing) {
    ShowBorrowing(first);
    PutNumber(10, 8, 3, first.whole);
  }
  PutWrapped(14, 1, "Subtract the numerators.");
  PutNumber(9, 21, 1, o.c2);
  if (!first.borrowing) PutNumber(9, 13, 1, o.c1);
  input::Delay(2);
  if (mode != kDemonstration) {
    char prompt[40], worked[40];
    std::snprintf(prompt, sizeof prompt, " %d - %d = ", first.numerator, o.c2);
    std::snprintf(worked, sizeof worked, "%d - %d = %d", first.numerator, o.c2, difference);
    AskStep(module, 16, prompt, difference, worked, right);
  }
  PutNumber(9, 30, 1, difference);
  PressAnyKey(14);
  return right;
}

int WorkExample(LessonModule& module, const Problem& problem, LessonMode mode) {
  const bool demonstration = mode == kDemonstration;
  const OverLcd o = ToLcd(problem.first.part, problem.second.part);
  const FirstAfterBorrowing first = BorrowForSubtracting(problem);
  const int whole = first.whole - problem.second.whole;
  int right = WorkToLcd(module, problem, WholeLine(problem), mode, false);
  bool wholeWrong = false;
  right += SubtractTheNumerators(module, first, o, mode);

  PutWrapped(14, 1, "Subtract the whole numbers.");
  PutNumber(9, 30, 3, first.numerator - o.c2);
  PutNumber(9, 21, 3, o.c2);
  PutNumber(10, 18, 1, problem.second.whole);
  PutFirstAfterBorrowing(first, o, 3, 1);
  if (demonstration) {
    PutNumber(9, 21, 3, o.c2);
    PutFirstAfterBorrowing(first, o, 3, 1);
  } else {
    right += AskWholeNumber(module, FormatLine(" %d - %d = ", first.whole, problem.second.whole), whole, wholeWrong);
  }
  PutNumber(10, 27, 1, whole);
  SayWithName(18, 20, 1, demonstration || wholeWrong ? "That's how we do it!" : "Wonderful!");
  return right;
}

int PracticeProblem(LessonModule& module, const Problem& problem, LessonMode) {
  const OverLcd o = ToLcd(problem.first.part, problem.second.part);
  const FirstAfterBorrowing first = BorrowForSubtracting(problem);
  const MixedAnswer answer = {static_cast<std::int16_t>(first.whole - problem.second.whole),
                              static_cast<std::int16_t>(first.numerator - o.c2),
                              o.lcd,
                              1,
                              0,
                              0};
  return PracticeMixedNumeral(module, problem, answer, WorkExample);
}

constexpr Topic kTopic = {RandomProblem, ShowProblem, {WorkExample, PracticeProblem}};

}  // namespace

}  // namespace SubtractingMixedNumbers

const lessons::Topic topics::subtractingMixedNumbers = SubtractingMixedNumbers::kTopic;
