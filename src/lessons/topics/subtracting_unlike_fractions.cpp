// Topic "Subtracting Unlike Fractions" of module SubtractLikeFractions: the LCD, both
// fractions converted to it, the numerators subtracted and the difference reduced.
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"
#include "lessons/steps/unlike_fraction_steps.h"

namespace SubtractLikeFractions {

using namespace lessons;

namespace {

constexpr UnlikeScript kScript = {
    true, "\5\5\5  -  \5\5\5  = ", "Subtract the numerators.", 0.0f, 2.0f, "%d - %d = %d", "  %d - %d = ", "%d - %d = %d",
    2,
};

}  // namespace

int PresentSubtractingUnlike(int mode, std::int16_t a1, std::int16_t d1, std::int16_t a2, std::int16_t d2) {
  return PresentUnlikeFractions(module, kScript, MakeUnlikeProblem(kScript, a1, d1, a2, d2), mode);
}

int PoseSubtractingUnlike(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t a1, d1, a2, d2;
  DrawUnlikeDifference(a1, d1, a2, d2);
  return PresentSubtractingUnlike(mode, a1, d1, a2, d2);
}

}  // namespace SubtractLikeFractions
