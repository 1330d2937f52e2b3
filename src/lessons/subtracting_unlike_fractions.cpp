// Topic "Subtracting Unlike Fractions" of module SubtractLikeFractions: the LCD, both
// fractions converted to it, the numerators subtracted and the difference reduced.
#include "input/input.h"
#include "lessons/dialogue.h"
#include "lessons/topic_problems.h"
#include "lessons/topics.h"
#include "lessons/unlike_fraction_steps.h"

namespace SubtractLikeFractions {

using namespace lessons;

namespace {

// Supplies the subtraction wording and timing to the shared unlike-fraction steps and connects
// them to this module's handlers. A problem is drawn at random, shown, and passed on by mode to
// the walkthrough or Practice, each of which rebuilds it from the four numbers. Tries go to the
// same `module` as the like-fractions topic.
constexpr UnlikeScript kScript = {
    true, "\5\5\5  -  \5\5\5  = ", "Subtract the numerators.", 0.0f, 2.0f, "%d - %d = %d", "  %d - %d = ", "%d - %d = %d",
    2,
};

}  // namespace

int WorkSubtractingUnlike(std::int16_t a1, std::int16_t a2, std::int16_t d1, std::int16_t d2, int mode) {
  return WorkUnlikeFractions(module, kScript, MakeUnlikeProblem(kScript, a1, d1, a2, d2), mode);
}

int PracticeSubtractingUnlike(std::int16_t a1, std::int16_t a2, std::int16_t d1, std::int16_t d2, int) {
  return PracticeUnlikeFractions(module, kScript, MakeUnlikeProblem(kScript, a1, d1, a2, d2));
}

int PresentSubtractingUnlike(int mode, std::int16_t a1, std::int16_t d1, std::int16_t a2, std::int16_t d2) {
  DrawUnlikeProblem(kScript, MakeUnlikeProblem(kScript, a1, d1, a2, d2), mode > kExamplesWithHelp);
  input::Delay(1);
  using Handler = int (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, int);
  static constexpr Handler kHandlers[2] = {WorkSubtractingUnlike, PracticeSubtractingUnlike};
  // The handlers take both numerators first, unlike this function's own order, and the compiler
  // can't catch a swap of equal types. 3/4 - 1/6 arrives as 3, 4, 1, 6 and leaves as 3, 1, 4, 6.
  return kHandlers[mode > kExamplesWithHelp](a1, a2, d1, d2, mode);
}

int PoseSubtractingUnlike(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t a1, d1, a2, d2;
  DrawUnlikeDifference(a1, d1, a2, d2);
  return PresentSubtractingUnlike(mode, a1, d1, a2, d2);
}

}  // namespace SubtractLikeFractions
