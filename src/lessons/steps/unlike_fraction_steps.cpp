#include "lessons/steps/unlike_fraction_steps.h"

#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/steps/answer_entries.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace lessons {

UnlikeProblem MakeUnlikeProblem(const UnlikeScript& script, std::int16_t u, std::int16_t d1, std::int16_t v,
                                std::int16_t d2) {
  UnlikeProblem p{};
  p.u = u;
  p.d1 = d1;
  p.v = v;
  p.d2 = d2;
  const OverLcd o = ToLcd(u, d1, v, d2);
  p.lcd = o.lcd;
  p.c1 = o.c1;
  p.c2 = o.c2;
  p.combined = static_cast<std::int16_t>(script.subtracting ? p.c1 - p.c2 : p.c1 + p.c2);
  p.g = Gcd(p.combined, p.lcd);
  // Only posed problems (combined at least 1) are reduced; anything else is
  // left as it stands rather than divided by nothing.
  const std::int16_t g = p.g > 0 ? p.g : 1;
  p.reducedNumerator = static_cast<std::int16_t>(p.combined / g);
  p.reducedDenominator = static_cast<std::int16_t>(p.lcd / g);
  return p;
}

void DrawUnlikeProblem(const UnlikeScript& script, const UnlikeProblem& p, bool practice) {
  PutNumber(5, 15, 3, p.u);
  PutNumber(7, 15, 3, p.d1);
  PutNumber(5, 23, 3, p.v);
  PutNumber(7, 23, 3, p.d2);
  gfx::PutText(6, 21, 3, script.barLine);
  if (practice) gfx::PutText(6, 31, 3, "\5\5\5");
}

namespace {

// A lesson with no pause at a step goes straight on: a wait of 0 would still
// hold the step until the next tick.
void Pause(float seconds) {
  if (seconds > 0) input::Delay(seconds);
}

void PutFirstFraction(std::int16_t style, const UnlikeProblem& p) {
  PutNumber(5, 15, style, p.u);
  PutNumber(7, 15, style, p.d1);
}

void PutSecondFraction(std::int16_t style, const UnlikeProblem& p) {
  PutNumber(5, 23, style, p.v);
  PutNumber(7, 23, style, p.d2);
}

// One converted numerator: (L ÷ d) × n, worked or asked; returns the style
// in which it is then written.
std::int16_t ConvertNumerator(LessonModule& module, const UnlikeProblem& p, std::int16_t d, std::int16_t n,
                              std::int16_t c, std::uint8_t shownRow, int mode, std::int16_t shownStyle, int& right) {
  if (mode == kDemonstration) {
    PutFormatted(shownRow, 20, 3, "(%d \4 %d) \3 %d = %d", p.lcd, d, n, c);
    input::Delay(1.5f);
    return shownStyle;
  }
  char prompt[32];
  std::snprintf(prompt, sizeof prompt, " (%d\4%d)\3%d=", p.lcd, d, n);
  const std::int32_t e = AskNumber(15, prompt);
  CountTried(module, 1);
  if (e == c) {
    right += Praise(17, "Nice work!", 1);
    return 3;
  }
  ClearEntryRow(15);
  PutFormattedAt(15, 21, 2, "(%d\4%d)\3%d=%d", p.lcd, d, n, c);
  return 2;
}

}  // namespace

int WorkUnlikeFractions(LessonModule& module, const UnlikeScript& script, const UnlikeProblem& p, int mode) {
  const bool demonstration = mode == kDemonstration;
  const bool subtracting = script.subtracting;
  int right = 0;
  std::int16_t w = 3;

  // The LCD.
  if (demonstration) {
    PutWrapped(13, 1, "Find the LCD.");
    PutFormattedAt(15, 6, 3, "  %d is the LCD.", p.lcd);
  } else {
    const std::int32_t e = AskNumber(13, "The LCD is ");
    CountTried(module, 1);
    if (e == p.lcd) {
      right += Praise(17, "Nice work!", 1);
    } else {
      w = 2;
      if (subtracting)
        PutFormattedAt(15, 6, 3, "  %d is the LCD.", p.lcd);
      else
        PutFormatted(15, 20, 2, "  %d is the LCD.", p.lcd);
    }
  }
  gfx::PutText(10, 21, 3, script.barLine);
  gfx::PutText(10, 31, 3, "\5\5\5");
  PutWrapped(17, 3, "I'll enter the denominators.");
  input::Delay(1);
  PutNumber(11, 15, w, p.lcd);
  PutNumber(11, 23, w, p.lcd);
  PutNumber(11, 31, w, p.lcd);
  BottomPrompt("SPACEBAR to continue", " ");
  gfx::ClearBox(60, 56, 40, 96);

  // The numerators over the LCD.
  PutWrapped(13, 1, "Find the numerators.");
  input::Delay(1);
  PutFirstFraction(1, p);
  w = ConvertNumerator(module, p, p.d1, p.u, p.c1, 15, mode, subtracting ? 1 : w, right);
  PutNumber(9, 15, w, p.c1);
  BottomPrompt("SPACEBAR to continue", " ");
  PutFirstFraction(3, p);
  if (subtracting) PutNumber(9, 15, 3, p.c1);
  PutSecondFraction(1, p);
  if (demonstration)
    gfx::ClearBox(60, 24, 40, 128);
  else
    gfx::ClearBox(60, 40, 40, 112);
  input::Delay(1);
  w = ConvertNumerator(module, p, p.d2, p.v, p.c2, 17, mode, w, right);
  PutNumber(9, 23, w, p.c2);
  BottomPrompt("SPACEBAR to continue", " ");
  PutSecondFraction(3, p);
  if (subtracting) PutNumber(9, 23, 3, p.c2);
  gfx::ClearBox(60, 56, 40, 96);

  // Combine the numerators.
  PutWrapped(13, 1, script.combineText);
  Pause(script.pauseBeforeMarking);
  PutNumber(9, 15, 1, p.c1);
  PutNumber(9, 23, 1, p.c2);
  Pause(script.pauseAfterMarking);
  bool combinedRight = false;
  if (demonstration) {
    PutFormatted(15, 20, 3, script.shownCombined, p.c1, p.c2, p.combined);
    input::Delay(1.5f);
  } else {
    w = 3;
    char prompt[32];
    std::snprintf(prompt, sizeof prompt, script.askCombined, p.c1, p.c2);
    const std::int32_t e = AskNumber(15, prompt);
    CountTried(module, 1);
    if (e == p.combined) {
      combinedRight = true;
      right += Praise(17, "Nice work!", p.g > 1);
    } else {
      w = 2;
      ClearEntryRow(15);
      PutFormatted(15, 28, 2, script.fixCombined, p.c1, p.c2, p.combined);
      BottomPrompt("SPACEBAR to continue", " ");
    }
  }
  PutNumber(9, 31, w, p.combined);

  if (p.g > 1) {
    if (!subtracting) {
      PutNumber(9, 15, 3, p.c1);
      PutNumber(9, 23, 3, p.c2);
    }
    PutWrapped(17, 3, "Reduce to lowest terms.");
    input::Delay(2);
    gfx::PutText(9, 31, 1, "   ");
    gfx::PutText(11, 31, 1, "   ");
    PutNumber(9, 31, 1, p.reducedNumerator);
    PutNumber(11, 31, 1, p.reducedDenominator);
  }
  gfx::ClearBox(60, 24, 40, 128);
  input::Delay(1.5f);
  SayWithName(17, 20, 1, combinedRight ? "Nice going!" : "That's the way!");
  return right;
}

int PracticeUnlikeFractions(LessonModule& module, const UnlikeScript& script, const UnlikeProblem& p) {
  int right = 0, wrong = 0;
  std::int32_t wrongNum = 0, wrongDen = 0;

  PutWrapped(10, 1, "Enter a reduced fraction:");
  std::int32_t e = AskNumberAt(12, "  Enter the denominator.", 7, 30);
  right += JudgeReducedPart(module, e, p.reducedDenominator, p.lcd, wrong, wrongDen);
  e = AskNumberAt(14, "  Enter the numerator.", 5, 30);
  right += JudgeReducedPart(module, e, p.reducedNumerator, p.combined, wrong, wrongNum);

  if (wrong == 0) {
    SayWithName(17, 20, 1, "That's the way!");
    return right;
  }
  if (p.g > 1 && wrongNum == p.combined && wrongDen == p.lcd) {
    SayWithName(16, 20, script.forgotStyle, "You forgot to reduce.");
    PutFormatted(18, 20, 2, "Divide by %d.", p.g);
    return right;
  }
  if (wrongNum != 0) PutNumberAt(5, 30, 2, static_cast<int>(wrongNum));
  if (wrongDen != 0) PutNumberAt(7, 30, 2, static_cast<int>(wrongDen));
  if (AskShowMe(20) == 'Y') {
    // The walkthrough shown on request is not counted.
    if (p.g > 1) {
      gfx::ClearBox(60, 112, 40, 40);
      DrawUnlikeProblem(script, p, false);
    } else {
      gfx::ClearBox(60, 80, 40, 64);
      gfx::PutTextAt(7, 30, 3, "    ");
      gfx::PutTextAt(5, 30, 3, "    ");
    }
    WorkUnlikeFractions(module, script, p, kDemonstration);
  }
  return right;
}

int PresentUnlikeFractions(LessonModule& module, const UnlikeScript& script, const UnlikeProblem& p, int mode) {
  DrawUnlikeProblem(script, p, mode > kExamplesWithHelp);
  input::Delay(1);
  using Handler = int (*)(LessonModule&, const UnlikeScript&, const UnlikeProblem&, int);
  static constexpr Handler kHandlers[2] = {
      WorkUnlikeFractions,
      [](LessonModule& m, const UnlikeScript& sc, const UnlikeProblem& pr, int) {
        return PracticeUnlikeFractions(m, sc, pr);
      },
  };
  return kHandlers[mode > kExamplesWithHelp](module, script, p, mode);
}

}  // namespace lessons
