// Module CarryFractions, and its topic "Carrying Like Fractions": two
// fractions over one denominator adding to 1 or more, the sum simplified to
// the mixed numeral 1 r/d and its fraction reduced.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/steps/answer_entries.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace CarryFractions {

using namespace lessons;

lessons::LessonModule module = {0, 0, nullptr, 3, {PoseCarryingLike, PoseCarryingUnlike}};

int RunProblemSet(int mode, std::int16_t& tried) { return RunModuleProblemSet(module, mode, tried); }

namespace {

// A line of the problem: numbers left-aligned in two-place fields over the
// bars, and the answer's mark (or a blank) over the third.
void PutProblemLine(std::uint8_t row, std::int16_t style, int first, int second, char mark) {
  char line[32];
  std::snprintf(line, sizeof line, " %-2d      %-2d      %c ", first, second, mark);
  gfx::PutText(row, 16, style, line);
}

constexpr char kBarLine[] = "\5\5\5  +  \5\5\5  =  \5\5\5";

// The mark over the answer as the problem was posed ("?", or a blank in
// Practice): the walkthrough draws the numerators' line again as it stands.
char answerMark = '?';

}  // namespace

int WorkCarryingLike(std::int16_t a, std::int16_t b, std::int16_t d, int mode) {
  const bool demonstration = mode == kDemonstration;
  const int sum = a + b;
  const int r = sum - d;
  const std::int16_t g = Gcd(static_cast<std::int16_t>(r), d);
  int right = 0;
  std::int16_t w = 3;
  bool wrong = false;
  char text[40];

  PutWrapped(9, 3, "The denominators are alike.");
  input::Delay(1.5f);
  PutWrapped(11, 3, "I'll enter the denominator.");
  input::Delay(1.5f);
  PutNumber(7, 24, 3, d);
  input::Delay(2);
  PutWrapped(13, 1, "Add the numerators.");
  PutProblemLine(5, 1, a, b, answerMark);
  if (demonstration) {
    PutFormatted(15, 20, 3, "%d + %d = %d", a, b, sum);
    input::Delay(1.5f);
  } else {
    std::snprintf(text, sizeof text, "  %d + %d = ", a, b);
    const std::int32_t e = AskNumber(15, text);
    CountTried(module, 1);
    if (e == sum) {
      right += Praise(0, "", 0);
    } else {
      w = 2;
      wrong = true;
      ClearEntryRow(15);
      PutFormattedAt(15, 23, 2, "%d + %d = %d", a, b, sum);
    }
  }
  PutNumber(5, 24, w, sum);

  // Simplify: the improper sum is 1 and a remainder.
  PressAnyKey(9);
  PutProblemLine(5, 3, a, b, answerMark);
  PutWrapped(9, 1, "Simplify:");
  PutNumber(5, 24, 1, sum);
  PutNumber(7, 24, 1, d);
  if (demonstration) {
    PutFormatted(11, 20, 3, "%d \4 %d = 1, rem. %d", sum, d, r);
    input::Delay(1);
  } else {
    std::snprintf(text, sizeof text, "  %d \4 %d = ", sum, d);
    const std::int32_t e = AskNumber(11, text);
    CountTried(module, 1);
    wrong = false;
    if (e == 1) {
      right += Praise(0, "", 0);
    } else {
      wrong = true;
      std::snprintf(text, sizeof text, "  %d \4 %d = 1", sum, d);
      ClearEntryRow(11);
      gfx::PutText(11, 27, 2, text);
      PressAnyKey(12);
      gfx::ClearBox(30, 8, 160, 88);
      PutWrapped(11, 3, text);
    }
  }
  if (r == 0 || !demonstration) gfx::PutText(6, 28, 3, "= 1");
  if (r > 0) {
    if (!demonstration) {
      gfx::PutTextAt(11, 20, 3, "rem. ");
      const std::int32_t e = ReadNumber(11, 26, 3);
      w = 3;
      CountTried(module, 1);
      wrong = false;
      if (e == r) {
        right += Praise(0, "", 0);
      } else {
        wrong = true;
        w = 2;
        std::snprintf(text, sizeof text, "%d is the remainder.", r);
        gfx::PutText(13, 20, 2, text);
        ClearField(11, 26, 3);
        PutNumberAt(11, 26, 2, r);
        PressAnyKey(13);
        PutWrapped(13, 3, text);
      }
    }
    PutNumber(5, 32, w, r);
    gfx::PutText(6, 30, 3, "= 1 \5\5\5");
    PutNumber(7, 32, 3, d);
    if (g > 1) {
      PutWrapped(13, 1, "Reduce to lowest terms.");
      if (demonstration) {
        input::Delay(1);
        std::snprintf(text, sizeof text, "  Divide by %d.", g);
        PutWrapped(15, 3, text);
        BottomPrompt("SPACEBAR to continue", " ");
      } else {
        const std::int32_t e = AskNumber(15, "  Divide by ");
        CountTried(module, 1);
        wrong = false;
        if (e == g) {
          right += Praise(0, "", 0);
        } else {
          wrong = true;
          ClearEntryRow(15);
          PutFormatted(15, 28, 2, "Divide by %d.", g);
          PressAnyKey(17);
        }
      }
      // Padded, so that a reduced tenth leaves nothing of the 10 it replaces.
      PutPaddedNumber(5, 32, 1, r / g);
      PutPaddedNumber(7, 32, 1, d / g);
    }
  }
  SayWithName(18, 20, 1, !demonstration && !wrong ? "Wonderful!" : "That's how we do it!");
  return right;
}

int PracticeCarryingLike(std::int16_t a, std::int16_t b, std::int16_t d, int) {
  const int sum = a + b;
  const int r = sum - d;
  const std::int16_t g = Gcd(d, static_cast<std::int16_t>(sum));
  const int rn = r / g, rd = d / g;
  int right = 0, wrong = 0;
  std::int32_t wrongNum = 0, wrongDen = 0;
  bool wholeRight = false;

  PutWrapped(9, 3, "Enter a mixed numeral:");
  const std::int32_t whole = AskNumberAt(11, "  The whole number.", 6, 22);
  CountTried(module, 1);
  if (whole == 1) {
    right += Praise(0, "", 0);
    wholeRight = true;
  } else {
    ++wrong;
  }
  gfx::ClearBox(60, 8, 40, 88);
  std::int32_t e = AskNumberAt(11, "  Now the denominator.", 7, 24);
  right += JudgeReducedPart(module, e, rd, d, wrong, wrongDen);
  gfx::ClearBox(60, 8, 40, 88);
  e = AskNumberAt(11, "  And the numerator.", 5, 24);
  right += JudgeReducedPart(module, e, rn, r, wrong, wrongNum);

  if (wrong == 0) {
    SayWithName(17, 20, 1, "That's the way!");
    return right;
  }
  // Only a right whole number makes the answer merely unreduced; with a
  // wrong one it is a wrong answer and is shown how it is done.
  if (g > 1 && wholeRight && wrongNum == r && wrongDen == d) {
    SayWithName(15, 20, 2, "You forgot to reduce.");
    PutFormatted(17, 20, 3, "Divide by %d.", g);
    return right;
  }
  // Marked is what counted wrong: an unreduced part was chimed for and
  // counted right, a wrong whole number was not.
  if (wrongNum != 0 && wrongNum != r) PutNumberAt(5, 24, 2, static_cast<int>(wrongNum));
  if (wrongDen != 0 && wrongDen != d) PutNumberAt(7, 24, 2, static_cast<int>(wrongDen));
  if (!wholeRight && whole != 0) PutNumberAt(6, 22, 2, static_cast<int>(whole));
  if (AskShowMe(20) == 'Y') {
    // The walkthrough shown on request is not counted.
    gfx::ClearBox(60, 80, 40, 72);
    gfx::ClearBox(20, 24, 160, 40);
    gfx::PutText(6, 16, 3, kBarLine);
    WorkCarryingLike(a, b, d, kDemonstration);
  }
  return right;
}

int PresentCarryingLike(int mode, std::int16_t a, std::int16_t b, std::int16_t d) {
  const bool practice = mode > kExamplesWithHelp;
  answerMark = practice ? ' ' : '?';
  PutProblemLine(5, 3, a, b, answerMark);
  gfx::PutText(6, 16, 3, practice ? " \5\5\5  +  \5\5\5  =   \5\5 " : kBarLine);
  PutProblemLine(7, 3, d, d, answerMark);
  input::Delay(1);
  using Handler = int (*)(std::int16_t, std::int16_t, std::int16_t, int);
  static constexpr Handler kHandlers[2] = {WorkCarryingLike, PracticeCarryingLike};
  return kHandlers[mode > kExamplesWithHelp](a, b, d, mode);
}

int PoseCarryingLike(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t a, b, d;
  DrawLikeCarry(mode, a, b, d);
  return PresentCarryingLike(mode, a, b, d);
}

}  // namespace CarryFractions
