/*
 * Draws and works mixed-number problems up to both numerators over the LCD, handles borrowing, and
 * judges a mixed numeral typed in three parts. The walkthrough steps build on each other's screen:
 * WorkToLcd leaves the converted numerators on row 9, and ShowBorrowing then strikes out the first
 * of them. Lines made by FormatLine share one buffer, so a line needed after a later call must be
 * copied or drawn first.
 */
#include "lessons/steps/mixed_numeral_steps.h"

#include <cstdarg>
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/answer_entries.h"
#include "lessons/steps/lcd_steps.h"

namespace lessons {

namespace {
char (&lineBuffer)[80] = state.lineBuffer;

}  // namespace

// The result lasts only until the next call, which overwrites it; two calls in one expression
// would both give the same text.
const char* FormatLine(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(lineBuffer, sizeof lineBuffer, format, arguments);
  va_end(arguments);
  return lineBuffer;
}

void DrawMixedProblem(const Problem& problem, const char* wholeLine) {
  const Fraction first = problem.first.part, second = problem.second.part;
  // Drawn first because wholeLine may itself come from FormatLine, whose buffer the next two lines
  // reuse.
  gfx::PutText(6, 20, 3, wholeLine);
  gfx::PutText(5, 20, 3, FormatLine("   %d       %d         ", first.numerator, second.numerator));
  gfx::PutText(7, 20, 3, FormatLine("   %d       %d         ", first.denominator, second.denominator));
}

void CrossOut(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  for (std::int16_t dx = 0; dx < 3; ++dx)
    gfx::DrawLine(static_cast<std::int16_t>(x1 + dx), y1, static_cast<std::int16_t>(x2 + dx), y2, 2);
}

namespace {

// The LCD shown or asked, then written under the three bars of the
// whole-number line.
int EnterTheLcd(LessonModule& module, int lcd, const char* wholeLine, LessonMode mode) {
  int right = 0;
  // Whether the pupil found the LCD is not used here: the steps go on alike, and only the count in
  // right differs.
  FindTheLcd(module, lcd, mode, false, right);
  gfx::PutText(10, 20, 3, wholeLine);
  EnterTheDenominators(16, lcd, 3, {13, 21, 30});
  PressAnyKey(12);
  return right;
}

}  // namespace

int WorkToLcd(LessonModule& module, const Problem& problem, const char* wholeLine, LessonMode mode,
              bool keepsFirstConverted) {
  const bool demonstration = mode == kDemonstration;
  const Fraction first = problem.first.part, second = problem.second.part;
  // For 1/2 and 1/3 the LCD is 6, with c1 = 3 and c2 = 2.
  const OverLcd o = ToLcd(first, second);
  char whole[40];  // the caller's line may sit in the line buffer that the steps reuse
  std::snprintf(whole, sizeof whole, "%s", wholeLine);
  int right = EnterTheLcd(module, o.lcd, whole, mode);

  PutWrapped(14, 1, "Find the numerators.");
  // The fraction being converted stands in style 2 and goes back to style 3 once its numerator is
  // written.
  PutFraction(13, 2, first);
  ConvertNumerator(module, 16, o.lcd, first, o.c1, mode, true, right);
  PutNumber(9, 13, 1, o.c1);
  PressAnyKey(15);
  PutFraction(13, 3, first);
  if (!keepsFirstConverted) PutNumber(9, 13, 3, o.c1);
  PutFraction(21, 2, second);
  // In Demonstration c1 ends in style 3 here even with keepsFirstConverted, so that flag shows
  // lastingly only in the other modes.
  if (demonstration) PutNumber(9, 13, 3, o.c1);
  ConvertNumerator(module, 16, o.lcd, second, o.c2, mode, false, right);
  PutNumber(9, 21, demonstration ? 1 : 3, o.c2);
  PressAnyKey(12);
  PutFraction(21, 3, second);
  PutNumber(9, 21, 3, o.c2);
  return right;
}

FirstAfterBorrowing BorrowForSubtracting(const Problem& problem) {
  const OverLcd o = ToLcd(problem.first.part, problem.second.part);
  // Equal numerators need no borrowing. For 5 1/4 and 2 1/2, c1 = 1 is below c2 = 2 over 4, so the
  // first becomes whole 4 with numerator 1 + 4 = 5.
  const bool borrowing = o.c1 < o.c2;
  return {borrowing, static_cast<std::int16_t>(borrowing ? problem.first.whole - 1 : problem.first.whole),
          static_cast<std::int16_t>(borrowing ? o.c1 + o.lcd : o.c1)};
}

void ShowBorrowing(const FirstAfterBorrowing& first) {
  PutWrapped(14, 1, "You will have to borrow.");
  PutNumber(10, 8, 1, first.whole);
  // The strokes sit at fixed pixels, so the whole number and c1 must already be where WorkToLcd
  // draws them.
  CrossOut(82, 78, 74, 86);   // the whole number on row 10
  CrossOut(108, 70, 92, 78);  // c1 on row 9
  input::Delay(1.5f);
  PutNumber(8, 13, 1, first.numerator);
  PressAnyKey(13);
}

int AskWholeNumber(LessonModule& module, const char* prompt, int whole, bool& wholeWrong) {
  const std::int32_t e = AskNumber(16, prompt);
  CountTried(module, 1);
  if (e == whole) return Praise(0, "", 0);
  // Set but never cleared here, so the caller has to start it as false.
  wholeWrong = true;
  PutCorrectionOverAt(16, 6, "The whole number is %d.", whole);
  return 0;
}

int PracticeMixedNumeral(LessonModule& module, const Problem& problem, const MixedAnswer& answer,
                         ProblemRoutine walkthrough) {
  const bool reducible = answer.divisor > 1;
  // The denominator is right in lowest terms or unreduced; the numerator is
  // right when it makes the answer with the denominator typed (1/6 is not
  // 2/6), either form after a wrong denominator. Each part is judged, and
  // chimed for, as it is typed.
  PutWrapped(9, 3, "Enter a mixed numeral:");
  const std::int32_t den = AskNumberAt(11, "  Enter the denominator.", 7, 29);
  CountTried(module, 1);
  const bool denLowest = den == answer.denominator;
  // The unreduced parts count only when the divisor is above 1; otherwise their values are
  // ignored.
  const bool denUnreduced = reducible && den == answer.unreducedDenominator;
  const bool denRight = denLowest || denUnreduced;
  if (denRight) Praise(0, "", 0);
  const std::int32_t num = AskNumberAt(13, "  Enter the numerator.", 5, 29);
  CountTried(module, 1);
  const bool numLowest = num == answer.numerator;
  const bool numUnreduced = reducible && num == answer.unreducedNumerator;
  // With 3/4 from 6/8, a denominator of 4 accepts only 3, 8 accepts only 6, and a wrong 5 accepts
  // either. This is why the denominator is asked first.
  const bool numRight = denLowest ? numLowest : denUnreduced ? numUnreduced : numLowest || numUnreduced;
  if (numRight) Praise(0, "", 0);
  const std::int32_t whole = AskNumberAt(15, "  Enter the whole number.", 6, 27);
  CountTried(module, 1);
  const bool wholeRight = whole == answer.whole;
  if (wholeRight) Praise(0, "", 0);

  const int right = denRight + numRight + wholeRight;
  // All three parts fit together but the fraction is unreduced, such as 6/8 for 3/4. It still
  // counts as three right, and no walkthrough is offered.
  if (right == 3 && !denLowest) {
    SayForgotToReduce(17, 2, 2, answer.divisor);
    return right;
  }
  // Right parts are passed as 0 so they are not marked; the rows and columns repeat the entry
  // fields above, so each mark lands on the typed digits.
  EndPractice(module, problem, 3 - right,
              {{numRight ? 0 : num, 5, 29}, {denRight ? 0 : den, 7, 29}, {wholeRight ? 0 : whole, 6, 27}},
              {60, 88, 40, 64}, walkthrough);
  return right;
}

}  // namespace lessons
