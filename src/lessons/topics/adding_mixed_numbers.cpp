// Topic "Adding Mixed Numbers" (module MixedNumerals, level 1): both
// fractions over the LCD, the numerators and the whole numbers added, and
// the improper fraction carried into the whole number. The answer is shown,
// asked for and accepted in lowest terms on every path.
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

namespace AddingMixedNumbers {

using namespace lessons;

namespace {

// w1 a1/d1 + w2 a2/d2: whole numbers adding to 8 at most, unlike fractions adding to more than 1.
Problem RandomProblem(LessonMode) {
  return RandomMixedPair([](int w1, int w2) { return w1 + w2 <= 8; });
}

void ShowProblem(const Problem& problem, LessonMode) {
  DrawMixedProblem(problem,
                   FormatLine(" %d \5\5\5 + %d \5\5\5  =   \5\5\5", problem.first.whole, problem.second.whole));
}

// The sums W = w1 + w2 and N = c1 + c2 over the LCD, and after carrying:
// W + 1 and r/L with r = N − L, in lowest terms.
struct CarriedSum {
  int w1, w2, c1, c2, wholeSum, numeratorSum;
  int whole, remainder, lcd, divisor, numerator, denominator;
};

CarriedSum Carry(const Problem& problem) {
  const OverLcd o = ToLcd(problem.first.part, problem.second.part);
  CarriedSum s{};
  s.w1 = problem.first.whole;
  s.w2 = problem.second.whole;
  s.c1 = o.c1;
  s.c2 = o.c2;
  s.wholeSum = s.w1 + s.w2;
  s.numeratorSum = o.c1 + o.c2;
  s.lcd = o.lcd;
  s.remainder = s.numeratorSum - s.lcd;
  s.whole = s.wholeSum + 1;
  s.divisor = Gcd(static_cast<std::int16_t>(s.remainder), static_cast<std::int16_t>(s.lcd));
  if (s.divisor < 1) s.divisor = 1;
  s.numerator = s.remainder / s.divisor;
  s.denominator = s.lcd / s.divisor;
  return s;
}

int AddTheNumerators(LessonModule& module, const CarriedSum& s, LessonMode mode) {
  int right = 0;
  PutWrapped(14, 1, "Add the numerators.");
  PutNumber(9, 21, 1, s.c2);
  PutNumber(9, 13, 1, s.c1);
  input::Delay(2);
  if (mode != kDemonstration) {
    char prompt[40], worked[40];
    std::snprintf(prompt, sizeof prompt, " %d + %d = ", s.c1, s.c2);
    std::snprintf(worked, sizeof worked, "%d + %d = %d", s.c1, s.c2, s.numeratorSum);
    AskStep(module, 16, prompt, s.numeratorSum, worked, right);
  }
  PutNumber(9, 30, 1, s.numeratorSum);
  PressAnyKey(14);
  return right;
}

int AddTheWholeNumbers(LessonModule& module, const CarriedSum& s, LessonMode mode, bool& wholeWrong) {
  int right = 0;
  PutWrapped(14, 1, "Add the whole numbers.");
  PutNumber(9, 30, 3, s.numeratorSum);
  PutNumber(9, 21, 3, s.c2);
  PutNumber(9, 13, 3, s.c1);
  PutNumber(10, 18, 1, s.w2);
  PutNumber(10, 10, 1, s.w1);
  if (mode == kDemonstration) {
    PutNumber(9, 21, 3, s.c2);
    PutNumber(9, 13, 3, s.c1);
    PutNumber(10, 10, 1, s.w1);
  } else {
    right += AskWholeNumber(module, FormatLine(" %d + %d = ", s.w1, s.w2), s.wholeSum, wholeWrong);
  }
  PutNumber(10, 27, 1, s.wholeSum);
  return right;
}

// The fraction simplified by the pupil: numerator over the crossed-out sum,
// denominator under the crossed-out LCD, whole number left of the crossed-out W.
int AskSimplified(LessonModule& module, const CarriedSum& s) {
  int right = 0;
  const std::int32_t num = AskNumberAt(15, "  Enter the numerator.", 8, 29);
  CountTried(module, 1);
  if (num == s.numerator) right += Praise(0, "", 0);
  const std::int32_t den = AskNumberAt(15, "  Enter the denominator.", 12, 29);
  CountTried(module, 1);
  if (den == s.denominator) right += Praise(0, "", 0);
  const std::int32_t whole = AskNumberAt(15, "  Enter the whole number.", 10, 25);
  CountTried(module, 1);
  if (whole == s.whole) right += Praise(0, "", 0);
  if (right == 3) {
    SayWithName(17, 20, 1, "That's the way!");
  } else {
    if (num != 0 && num != s.numerator) PutNumberAt(8, 29, 2, static_cast<int>(num));
    if (whole != 0 && whole != s.whole) PutNumberAt(10, 25, 2, static_cast<int>(whole));
    if (den != 0 && den != s.denominator) PutNumberAt(12, 29, 2, static_cast<int>(den));
  }
  PutNumber(5, 30, 3, s.numerator);
  PutNumber(7, 30, 3, s.denominator);
  PutNumber(6, 27, 3, s.whole);
  return right;
}

// The fraction is more than one, so one whole is carried.
int Simplify(LessonModule& module, const CarriedSum& s, LessonMode mode) {
  const bool demonstration = mode == kDemonstration;
  PressAnyKey(14);
  PutNumber(10, 18, 3, s.w2);
  PutNumber(10, 10, 3, s.w1);
  PutNumber(10, 27, 3, s.wholeSum);
  PutWrapped(13, 1, "Simplify:");
  CrossOut(218, 78, 210, 86);                                       // W
  CrossOut(246, 70, 230, 78);                                       // N
  if (!demonstration || s.divisor > 1) CrossOut(246, 86, 230, 94);  // the LCD, replaced when it is reduced
  if (!demonstration) return AskSimplified(module, s);
  // The new fraction complete in lowest terms: numerator above, and a
  // reduced denominator below the crossed-out LCD.
  PutNumber(8, 30, 1, s.numerator);
  if (s.divisor > 1) PutNumber(12, 30, 1, s.denominator);
  PutNumber(10, 26, 1, s.whole);
  return 0;
}

int WorkExample(LessonModule& module, const Problem& problem, LessonMode mode) {
  const CarriedSum s = Carry(problem);
  int right = WorkToLcd(module, problem, FormatLine(" %d \5\5\5 + %d \5\5\5 =    \5\5\5", s.w1, s.w2), mode, false);
  bool wholeWrong = false;
  right += AddTheNumerators(module, s, mode);
  right += AddTheWholeNumbers(module, s, mode, wholeWrong);
  right += Simplify(module, s, mode);
  SayWithName(18, 20, 1, mode == kDemonstration || wholeWrong ? "That's how we do it!" : "Wonderful!");
  return right;
}

int PracticeProblem(LessonModule& module, const Problem& problem, LessonMode) {
  const CarriedSum s = Carry(problem);
  const MixedAnswer answer = {static_cast<std::int16_t>(s.whole),       static_cast<std::int16_t>(s.numerator),
                              static_cast<std::int16_t>(s.denominator), static_cast<std::int16_t>(s.divisor),
                              static_cast<std::int16_t>(s.remainder),   static_cast<std::int16_t>(s.lcd)};
  return PracticeMixedNumeral(module, problem, answer, WorkExample);
}

constexpr Topic kTopic = {RandomProblem, ShowProblem, {WorkExample, PracticeProblem}};

}  // namespace

}  // namespace AddingMixedNumbers

const lessons::Topic topics::addingMixedNumbers = AddingMixedNumbers::kTopic;
