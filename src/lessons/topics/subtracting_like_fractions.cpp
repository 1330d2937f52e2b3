// Module SubtractLikeFractions, and its topic "Subtracting Like Fractions":
// (p + q)/d - q/d, the difference p/d reduced to lowest terms.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/topics/topics.h"

namespace SubtractLikeFractions {

using namespace lessons;

lessons::LessonModule module = {0, 0, nullptr, 1, {PoseSubtractingLike, PoseSubtractingUnlike}};

int RunProblemSet(int mode, std::int16_t& tried) { return RunModuleProblemSet(module, mode, tried); }

namespace {

// The problem moved left by the shift. Practice gets its two entry fields at
// column 27; a one-digit reduced denominator there has a two-glyph bar.
void DrawProblem(std::int16_t p, std::int16_t q, std::int16_t d, int s, int mode) {
  const bool practice = mode > kExamplesWithHelp;
  const int reducedDen = d / Gcd(p, d);
  PutNumber(5, 12 - s, 3, p + q);
  PutNumber(5, 20 - s, 3, q);
  if (!practice) gfx::PutText(5, 28 - s, 3, " ? ");
  PutNumber(7, 12 - s, 3, d);
  gfx::PutText(6, 20 - s, 3,
               !practice || reducedDen > 9 ? "\5\5\5  -  \5\5\5  =  \5\5\5" : "\5\5\5  -  \5\5\5  =  \5\5 ");
  PutNumber(7, 20 - s, 3, d);
  if (!practice) {
    gfx::PutText(7, 28 - s, 3, " ? ");
  } else {
    gfx::PutText(5, 28, 3, "? ");
    gfx::PutText(7, 28, 3, "? ");
  }
}

void DrawShifted(std::int16_t p, std::int16_t q, std::int16_t d) { DrawProblem(p, q, d, 4, kDemonstration); }

}  // namespace

int WorkSubtractingLike(std::int16_t p, std::int16_t q, std::int16_t d, int mode) {
  const std::int16_t k = Gcd(p, d);
  const int rn = p / k, rd = d / k;
  const int s = k > 1 ? 4 : 0;
  const int answerColumn = 28 - s, workColumn = 20 - s;
  const bool demonstration = mode == kDemonstration;
  int right = 0;
  std::int32_t e = -1;

  PutWrapped(10, 1, "The denominators are alike.");
  input::Delay(1.5f);
  PutWrapped(12, 3, "I'll enter the denominator.");
  input::Delay(1.5f);
  PutNumber(7, answerColumn, 3, d);
  input::Delay(1);
  PutWrapped(14, 1, "Subtract the numerators.");
  if (demonstration) {
    PutFormatted(16, workColumn, 3, "%d - %d = %d", p + q, q, p);
    input::Delay(1.5f);
  } else {
    char prompt[24];
    std::snprintf(prompt, sizeof prompt, "  %d - %d = ", p + q, q);
    e = AskNumber(16, prompt);
    CountTried(module, 1);
    if (e == p) {
      right += Praise(18, "Nice work!", 1);
    } else {
      ClearEntryRow(16);
      PutFormatted(16, 28, 2, "%d - %d = %d", p + q, q, p);
    }
  }
  PutNumber(5, answerColumn, demonstration || e == p ? 3 : 2, p);

  if (k > 1) {
    BottomPrompt("SPACEBAR to continue", " ");
    gfx::ClearBox(60, 72, 40, 80);
    PutWrapped(10, 3, "Reduce to lowest terms.");
    gfx::PutText(6, 30, 3, " =  \5\5\5");
    input::Delay(2);
    char line[32];
    std::snprintf(line, sizeof line, "  Divide both terms by %d.", k);
    PutWrapped(12, 1, line);
    right += ReduceLikeAnswer(module, mode, rn, rd, false, e);
  }
  if (demonstration || e != rn) SayWithName(18, 20, 1, "That's how we do it!");
  return right;
}

int PracticeSubtractingLike(std::int16_t p, std::int16_t q, std::int16_t d, int) {
  const std::int16_t k = Gcd(p, d);
  return PracticeLikeFractions(module, {p, q, d, DrawShifted, WorkSubtractingLike}, {p / k, d / k, p, d, k}, 2);
}

int PoseSubtractingLike(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t p, q, d;
  RandomLikeSum(p, q, d);
  const std::int16_t k = Gcd(p, d);
  DrawProblem(p, q, d, k > 1 && mode <= kExamplesWithHelp ? 4 : 0, mode);
  input::Delay(1);
  using Handler = int (*)(std::int16_t, std::int16_t, std::int16_t, int);
  static constexpr Handler kHandlers[2] = {WorkSubtractingLike, PracticeSubtractingLike};
  return kHandlers[mode > kExamplesWithHelp](p, q, d, mode);
}

}  // namespace SubtractLikeFractions
