// Module SubtractLikeFractions, and its topic "Subtracting Like Fractions":
// (p + q)/d - q/d, the difference p/d reduced to lowest terms.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/arithmetic.h"
#include "lessons/dialogue.h"
#include "lessons/topics.h"

namespace SubtractLikeFractions {

using namespace lessons;

// Teaches one subtraction of fractions with the same denominator and scores the pupil.
// PoseSubtractingLike draws a random problem, then hands the same p, q and d to the walkthrough or
// to Practice, depending on the mode. Both return the credit earned, while the questions tried are
// counted in `module`, which also lists the unlike-fractions topic. Practice can run the
// walkthrough as a demonstration after a wrong answer. The drawing and the walkthrough place their
// columns separately, so they have to agree on the shift.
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

}  // namespace

// p is the difference, not the first numerator, which is p + q. With p = 2, q = 3 and d = 8 the
// problem reads 5/8 - 3/8, k is 2, and 2/8 becomes 1/4.
int WorkSubtractingLike(std::int16_t p, std::int16_t q, std::int16_t d, int mode) {
  const std::int16_t k = Gcd(p, d);
  const int rn = p / k, rd = d / k;
  // Has to match the shift given to DrawProblem: a reducible answer moves from column 28 to 24,
  // which leaves room for the second equals sign and the reduced fraction at column 32.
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
    if (e == p)
      right += Praise(18, "Nice work!", 1);
    else
      PutFormatted(16, 28, 2, "%d - %d = %d", p + q, q, p);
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
    if (demonstration) {
      std::snprintf(line, sizeof line, "The new numerator is %d.", rn);
      PutWrapped(14, 3, line);
      input::Delay(1);
      PutNumber(5, 32, 3, rn);
      input::Delay(2);
      std::snprintf(line, sizeof line, "The new denominator is %d.", rd);
      PutWrapped(16, 3, line);
      input::Delay(1);
      PutNumber(7, 32, 3, rd);
    } else {
      e = AskNumber(14, "  New denominator? ");
      CountTried(module, 1);
      PutNumber(7, 32, e == rd ? 3 : 2, rd);
      if (e == rd) {
        right += Praise(17, "That's right!", 1);
        input::Delay(2);
      } else {
        PutFormatted(16, 20, 2, "The answer is %d.", rd);
        BottomPrompt("SPACEBAR to continue", " ");
      }
      // The numerator is asked on row 14 again, so the denominator's question has to go first.
      gfx::ClearBox(60, 40, 40, 112);
      e = AskNumber(14, "  New numerator? ");
      CountTried(module, 1);
      PutNumber(5, 32, e == rn ? 3 : 2, rn);
      if (e == rn) {
        right += Praise(17, "Good job!", 1);
      } else {
        PutFormatted(16, 20, 2, "The answer is %d.", rn);
        input::Delay(2.5f);
      }
    }
  }
  // Here e is the last entry: the difference when k is 1, where rn equals p, otherwise the reduced
  // numerator. A right last entry skips this line even if an earlier one was wrong.
  if (demonstration || e != rn) SayWithName(18, 20, 1, "That's how we do it!");
  return right;
}

int PracticeSubtractingLike(std::int16_t p, std::int16_t q, std::int16_t d, int) {
  const std::int16_t k = Gcd(p, d);
  const int rn = p / k, rd = d / k;
  int right = 0, wrong = 0;
  std::int32_t badNumerator = 0, badDenominator = 0;  // 0: no wrong entry

  PutWrapped(10, 1, "Enter a reduced fraction:");
  // Blanks the "?" that DrawProblem left in the entry field; the numerator's field gets the same
  // below.
  gfx::PutTextAt(7, 26, 3, "    ");
  std::int32_t e = AskNumberAt(12, "  Enter the denominator.", 7, 27);
  CountTried(module, 1);
  if (e == rd) {
    right += Praise(0, "", 0);
  } else {
    ++wrong;
    badDenominator = e;
    // When the answer can be reduced, a wrong entry counts as two tried. For 2/8, typing 8 instead
    // of 4 adds two tried but still earns credit once.
    if (k > 1) CountTried(module, 1);
    if (e == d) right += Praise(0, "", 0);  // the unreduced denominator still counts
  }
  gfx::PutTextAt(5, 26, 3, "    ");
  e = AskNumberAt(14, "  Enter the numerator.", 5, 27);
  CountTried(module, 1);
  if (e == rn) {
    right += Praise(0, "", 0);
  } else {
    ++wrong;
    badNumerator = e;
    if (k > 1) CountTried(module, 1);
    if (e == p) right += Praise(0, "", 0);
  }

  if (wrong == 0) {
    SayWithName(17, 20, 1, "That's the way!");
    return right;
  }
  // Both terms must be unreduced: 2/8 for 1/4 gets the hint to divide by 2 and no offer of the
  // walkthrough, while 1/8 or 2/4 goes on to the marking below.
  if (k > 1 && badNumerator == p && badDenominator == d) {
    SayWithName(16, 20, 2, "You forgot to reduce.");
    PutFormatted(18, 20, 2, "Divide by %d.", k);
    return right;
  }
  // A wrong entry of 0 is not marked, since 0 also means no wrong entry; `wrong` has counted it
  // all the same.
  if (badNumerator != 0) PutNumberAt(5, 27, 2, static_cast<int>(badNumerator));
  if (badDenominator != 0) PutNumberAt(7, 27, 2, static_cast<int>(badDenominator));
  if (AskShowMe(20) == 'Y') {
    // The walkthrough shown on request is not counted.
    if (k > 1) {
      gfx::ClearBox(60, 112, 40, 40);
      // Practice drew the problem unshifted, but the walkthrough will write a reducible answer
      // four columns further left.
      DrawProblem(p, q, d, 4, kDemonstration);
    } else {
      gfx::ClearBox(60, 80, 40, 64);
      gfx::PutTextAt(7, 26, 3, "    ");
      gfx::PutTextAt(5, 26, 3, "    ");
    }
    // A demonstration asks nothing, so it never reaches CountTried, and its result is dropped.
    WorkSubtractingLike(p, q, d, kDemonstration);
  }
  return right;
}

int PoseSubtractingLike(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t p, q, d;
  RandomLikeSum(p, q, d);
  const std::int16_t k = Gcd(p, d);
  // Practice stays unshifted because its entry fields are fixed at column 27.
  DrawProblem(p, q, d, k > 1 && mode <= kExamplesWithHelp ? 4 : 0, mode);
  input::Delay(1);
  using Handler = int (*)(std::int16_t, std::int16_t, std::int16_t, int);
  // Indexed by a comparison that gives 0 or 1, so the walkthrough has to come first.
  static constexpr Handler kHandlers[2] = {WorkSubtractingLike, PracticeSubtractingLike};
  return kHandlers[mode > kExamplesWithHelp](p, q, d, mode);
}

}  // namespace SubtractLikeFractions
