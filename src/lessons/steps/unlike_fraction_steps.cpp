#include "lessons/steps/unlike_fraction_steps.h"

#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/lcd_steps.h"
#include "lessons/steps/reduced_fraction_practice.h"

namespace lessons {

UnlikeNumbers WorkOutUnlike(const UnlikeScript& script, const Problem& problem) {
  UnlikeNumbers n{};
  n.first = problem.first.part;
  n.second = problem.second.part;
  const OverLcd o = ToLcd(problem.first.part, problem.second.part);
  n.lcd = o.lcd;
  n.c1 = o.c1;
  n.c2 = o.c2;
  n.combined = static_cast<std::int16_t>(script.subtracting ? n.c1 - n.c2 : n.c1 + n.c2);
  n.g = Gcd(n.combined, n.lcd);
  // Only posed problems (combined at least 1) are reduced; anything else is
  // left as it stands rather than divided by nothing.
  const std::int16_t g = n.g > 0 ? n.g : 1;
  n.reducedNumerator = static_cast<std::int16_t>(n.combined / g);
  n.reducedDenominator = static_cast<std::int16_t>(n.lcd / g);
  return n;
}

void DrawUnlikeProblem(const UnlikeScript& script, const UnlikeNumbers& n, bool practice) {
  PutFraction(15, 3, n.first);
  PutFraction(23, 3, n.second);
  gfx::PutText(6, 21, 3, script.barLine);
  if (practice) gfx::PutText(6, 31, 3, "\5\5\5");
}

void ShowUnlikeProblem(const UnlikeScript& script, const Problem& problem, LessonMode mode) {
  DrawUnlikeProblem(script, WorkOutUnlike(script, problem), mode > kExamplesWithHelp);
}

namespace {

// A lesson with no pause at a step goes straight on: a wait of 0 would still
// hold the step until the next tick.
void Pause(float seconds) {
  if (seconds > 0) input::Delay(seconds);
}

// The walkthrough from step to step: the problem, the mode and what the
// pupil got right so far.
struct Walkthrough {
  LessonModule& module;
  const UnlikeScript& script;
  const UnlikeNumbers& n;
  LessonMode mode;
  int right;

  bool Demonstration() const { return mode == kDemonstration; }
  // Asks for a number on a row; counted, and praised in "Nice work!" (shown
  // when told) when it is the answer.
  bool Ask(std::uint8_t row, const char* prompt, int answer, int showPraise) {
    const std::int32_t e = AskNumber(row, prompt);
    CountTried(module, 1);
    if (e != answer) return false;
    right += Praise(17, "Nice work!", showPraise);
    return true;
  }
};

// The LCD, shown or asked; returns the style the denominators are then written in.
std::int16_t FindTheLcd(Walkthrough& w) {
  if (w.Demonstration()) {
    PutWrapped(13, 1, "Find the LCD.");
    PutFormattedAt(15, 6, 3, "  %d is the LCD.", w.n.lcd);
    return 3;
  }
  if (w.Ask(13, "The LCD is ", w.n.lcd, 1)) return 3;
  if (w.script.subtracting)
    PutFormattedAt(15, 6, 3, "  %d is the LCD.", w.n.lcd);
  else
    PutFormatted(15, 20, 2, "  %d is the LCD.", w.n.lcd);
  return 2;
}

void WriteTheDenominators(const Walkthrough& w, std::int16_t style) {
  gfx::PutText(10, 21, 3, w.script.barLine);
  gfx::PutText(10, 31, 3, "\5\5\5");
  EnterTheDenominators(17, w.n.lcd, style, {15, 23, 31});
  BottomPrompt("SPACEBAR to continue", " ");
  gfx::ClearBox(60, 56, 40, 96);
}

// One converted numerator: (L ÷ d) × n, worked or asked; returns the style
// in which it is then written.
std::int16_t ConvertNumerator(Walkthrough& w, Fraction f, std::int16_t c, std::uint8_t shownRow,
                              std::int16_t shownStyle) {
  const int lcd = w.n.lcd;
  if (w.Demonstration()) {
    PutFormatted(shownRow, 20, 3, "(%d \4 %d) \3 %d = %d", lcd, f.denominator, f.numerator, c);
    input::Delay(1.5f);
    return shownStyle;
  }
  char prompt[32];
  std::snprintf(prompt, sizeof prompt, " (%d\4%d)\3%d=", lcd, f.denominator, f.numerator);
  if (w.Ask(15, prompt, c, 1)) return 3;
  PutCorrectionAt(15, 21, "(%d\4%d)\3%d=%d", lcd, f.denominator, f.numerator, c);
  return 2;
}

// Both numerators over the LCD, one fraction after the other; returns the
// style of the second, in which Demonstration goes on.
std::int16_t FindTheNumerators(Walkthrough& w, std::int16_t lcdStyle) {
  const UnlikeNumbers& n = w.n;
  const bool subtracting = w.script.subtracting;
  PutWrapped(13, 1, "Find the numerators.");
  input::Delay(1);
  PutFraction(15, 1, n.first);
  std::int16_t style = ConvertNumerator(w, n.first, n.c1, 15, subtracting ? 1 : lcdStyle);
  PutNumber(9, 15, style, n.c1);
  BottomPrompt("SPACEBAR to continue", " ");
  PutFraction(15, 3, n.first);
  if (subtracting) PutNumber(9, 15, 3, n.c1);
  PutFraction(23, 1, n.second);
  if (w.Demonstration())
    gfx::ClearBox(60, 24, 40, 128);
  else
    gfx::ClearBox(60, 40, 40, 112);
  input::Delay(1);
  style = ConvertNumerator(w, n.second, n.c2, 17, style);
  PutNumber(9, 23, style, n.c2);
  BottomPrompt("SPACEBAR to continue", " ");
  PutFraction(23, 3, n.second);
  if (subtracting) PutNumber(9, 23, 3, n.c2);
  gfx::ClearBox(60, 56, 40, 96);
  return style;
}

// The numerators added or subtracted; returns whether the pupil typed the result.
bool CombineTheNumerators(Walkthrough& w, std::int16_t shownStyle) {
  const UnlikeNumbers& n = w.n;
  PutWrapped(13, 1, w.script.combineText);
  Pause(w.script.pauseBeforeMarking);
  PutNumber(9, 15, 1, n.c1);
  PutNumber(9, 23, 1, n.c2);
  Pause(w.script.pauseAfterMarking);
  bool typedRight = false;
  std::int16_t style = shownStyle;
  if (w.Demonstration()) {
    PutFormatted(15, 20, 3, w.script.shownCombined, n.c1, n.c2, n.combined);
    input::Delay(1.5f);
  } else {
    char prompt[32];
    std::snprintf(prompt, sizeof prompt, w.script.askCombined, n.c1, n.c2);
    typedRight = w.Ask(15, prompt, n.combined, n.g > 1);
    style = typedRight ? 3 : 2;
    if (!typedRight) {
      PutCorrection(15, 28, w.script.fixCombined, n.c1, n.c2, n.combined);
      BottomPrompt("SPACEBAR to continue", " ");
    }
  }
  PutNumber(9, 31, style, n.combined);
  return typedRight;
}

void ReduceToLowestTerms(const Walkthrough& w) {
  const UnlikeNumbers& n = w.n;
  if (!w.script.subtracting) {
    PutNumber(9, 15, 3, n.c1);
    PutNumber(9, 23, 3, n.c2);
  }
  PutWrapped(17, 3, "Reduce to lowest terms.");
  input::Delay(2);
  gfx::PutText(9, 31, 1, "   ");
  gfx::PutText(11, 31, 1, "   ");
  PutNumber(9, 31, 1, n.reducedNumerator);
  PutNumber(11, 31, 1, n.reducedDenominator);
}

}  // namespace

int WorkUnlikeFractions(LessonModule& module, const UnlikeScript& script, const Problem& problem, LessonMode mode) {
  const UnlikeNumbers numbers = WorkOutUnlike(script, problem);
  Walkthrough w{module, script, numbers, mode, 0};
  const std::int16_t lcdStyle = FindTheLcd(w);
  WriteTheDenominators(w, lcdStyle);
  const std::int16_t numeratorStyle = FindTheNumerators(w, lcdStyle);
  const bool combinedRight = CombineTheNumerators(w, numeratorStyle);
  if (numbers.g > 1) ReduceToLowestTerms(w);
  gfx::ClearBox(60, 24, 40, 128);
  input::Delay(1.5f);
  SayWithName(17, 20, 1, combinedRight ? "Nice going!" : "That's the way!");
  return w.right;
}

int PracticeUnlikeFractions(LessonModule& module, const UnlikeScript& script, const Problem& problem) {
  const UnlikeNumbers n = WorkOutUnlike(script, problem);
  const ReducedAnswer answer = {n.reducedNumerator, n.reducedDenominator, n.combined, n.lcd, n.g};
  bool show = false;
  const int right = PracticeReducedFraction(module, {30, 30, false, false, script.forgotStyle}, answer, show);
  if (show) {
    if (n.g > 1) DrawUnlikeProblem(script, n, false);
    // The walkthrough shown on request is not counted.
    WorkUnlikeFractions(module, script, problem, kDemonstration);
  }
  return right;
}

}  // namespace lessons
