// Topic "Adding Unlike Fractions" of module AddLikeFractions: the LCD, both
// fractions converted to it, the numerators added and the sum reduced.
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"
#include "lessons/steps/unlike_fraction_steps.h"

namespace AddLikeFractions {

using namespace lessons;

namespace {

constexpr UnlikeScript kScript = {
    false, "\5\5\5  +  \5\5\5  = ", "Add the numerators.", 0.5f, 0.0f, "%d + %d = %d", "  %d+%d=", "%d+%d=%d", 1,
};

}  // namespace

int PresentAddingUnlike(int mode, std::int16_t u, std::int16_t d1, std::int16_t v, std::int16_t d2) {
  return PresentUnlikeFractions(module, kScript, MakeUnlikeProblem(kScript, u, d1, v, d2), mode);
}

int PoseAddingUnlike(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t u, d1, v, d2;
  DrawUnlikeSum(u, d1, v, d2);
  return PresentAddingUnlike(mode, u, d1, v, d2);
}

}  // namespace AddLikeFractions
