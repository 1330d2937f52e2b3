// Topic "Adding Unlike Fractions" (module AddLikeFractions, level 2): the
// LCD, both fractions converted to it, the numerators added and the sum
// reduced.
#include "lessons/steps/problem_draws.h"
#include "lessons/steps/unlike_fraction_steps.h"
#include "lessons/topics/topics.h"

namespace AddingUnlikeFractions {

using namespace lessons;

namespace {

constexpr UnlikeScript kScript = {
    false, "\5\5\5  +  \5\5\5  = ", "Add the numerators.", 0.5f, 0.0f, "%d + %d = %d", "  %d+%d=", "%d+%d=%d", 1,
};

// u/d1 + v/d2: unlike denominators, a proper sum over the LCD.
Problem RandomProblem(LessonMode) {
  return RandomFractionPair([](const OverLcd& o) { return o.c1 + o.c2 < o.lcd; });
}

// The walkthrough and Practice are the shared steps over this topic's own part.
using Routines = ScriptedTopic<kScript, ShowUnlikeProblem, WorkUnlikeFractions, PracticeUnlikeFractions>;

}  // namespace

}  // namespace AddingUnlikeFractions

const lessons::Topic topics::addingUnlikeFractions =
    AddingUnlikeFractions::Routines::Entry(AddingUnlikeFractions::RandomProblem);
