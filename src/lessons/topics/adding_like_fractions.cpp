// Module AddLikeFractions, and its topic "Adding Like Fractions": two
// fractions over one denominator, the sum reduced to lowest terms.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/topics/topics.h"

namespace AddLikeFractions {

using namespace lessons;

lessons::LessonModule module = {0, 0, nullptr, 1, {PoseAddingLike, PoseAddingUnlike}};

int RunProblemSet(int mode, std::int16_t& tried) { return RunModuleProblemSet(module, mode, tried); }

namespace {

// The problem, every column moved left by the shift so that a reducible sum
// leaves room for "=" and the reduced fraction at column 32.
void DrawProblem(std::int16_t a, std::int16_t b, std::int16_t d, int s) {
  PutNumber(5, 12 - s, 3, a);
  PutNumber(5, 20 - s, 3, b);
  gfx::PutText(5, 28 - s, 3, " ? ");
  PutNumber(7, 12 - s, 3, d);
  gfx::PutText(6, 20 - s, 3, "\5\5\5  +  \5\5\5  =  \5\5\5");
  PutNumber(7, 20 - s, 3, d);
  gfx::PutText(7, 28 - s, 3, " ? ");
}

void DrawShifted(std::int16_t a, std::int16_t b, std::int16_t d) { DrawProblem(a, b, d, 4); }

}  // namespace

int WorkAddingLike(std::int16_t a, std::int16_t b, std::int16_t d, int mode) {
  const int sum = a + b;
  const std::int16_t g = Gcd(static_cast<std::int16_t>(sum), d);
  const int rn = sum / g, rd = d / g;
  const int s = g > 1 ? 4 : 0;
  const bool demonstration = mode == kDemonstration;
  int right = 0;
  std::int32_t e = -1;

  gfx::PutTextAt(10, 6, 3, "The denominators are alike.");
  input::Delay(1.5f);
  gfx::PutTextAt(12, 6, 3, "I'll enter the denominator.");
  input::Delay(1.5f);
  PutNumber(7, 28 - s, 3, d);
  input::Delay(1);
  gfx::PutTextAt(14, 6, 1, "Add the numerators.");
  PutNumber(5, 12 - s, 1, a);
  PutNumber(5, 20 - s, 1, b);
  if (demonstration) {
    PutFormatted(16, 20, 3, "%d + %d = %d", a, b, sum);
    input::Delay(1.5f);
  } else {
    char prompt[24];
    std::snprintf(prompt, sizeof prompt, "  %d + %d = ", a, b);
    e = AskNumber(16, prompt);
    CountTried(module, 1);
    if (e == sum) {
      right += Praise(18, "Nice work!", g == 1);
    } else {
      ClearEntryRow(16);
      PutFormatted(16, 28, 2, "%d + %d = %d", a, b, sum);
    }
  }
  PutPaddedNumber(5, 28 - s, demonstration || e == sum ? 3 : 2, sum);

  if (g > 1) {
    PressAnyKey(10);
    PutNumber(5, 8, 3, a);
    PutNumber(5, 16, 3, b);
    gfx::PutTextAt(10, 6, 1, "Reduce to lowest terms.");
    gfx::PutText(6, 30, 3, " =  \5\5\5");
    input::Delay(2);
    PutFormattedAt(12, 8, 3, "Divide both terms by %d.", g);
    PutNumber(5, 24, 1, sum);
    PutNumber(7, 24, 1, d);
    right += ReduceLikeAnswer(module, mode, rn, rd, true, e);
  }
  if (demonstration || e != rn) SayWithName(18, 20, 1, "That's how we do it!");
  return right;
}

int PracticeAddingLike(std::int16_t a, std::int16_t b, std::int16_t d, int) {
  const int sum = a + b;
  const std::int16_t g = Gcd(static_cast<std::int16_t>(sum), d);
  return PracticeLikeFractions(module, {a, b, d, DrawShifted, WorkAddingLike}, {sum / g, d / g, sum, d, g}, 3);
}

int PoseAddingLike(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t a, b, d;
  RandomLikeSum(a, b, d);
  const std::int16_t g = Gcd(static_cast<std::int16_t>(a + b), d);
  DrawProblem(a, b, d, g > 1 && mode <= kExamplesWithHelp ? 4 : 0);
  input::Delay(1);
  using Handler = int (*)(std::int16_t, std::int16_t, std::int16_t, int);
  static constexpr Handler kHandlers[2] = {WorkAddingLike, PracticeAddingLike};
  return kHandlers[mode > kExamplesWithHelp](a, b, d, mode);
}

}  // namespace AddLikeFractions
