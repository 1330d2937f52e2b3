// Topic "Subtracting Unlike Fractions" (module SubtractLikeFractions, level
// 2): the LCD, both fractions converted to it, the numerators subtracted and
// the difference reduced.
#include "lessons/steps/problem_draws.h"
#include "lessons/steps/unlike_fraction_steps.h"
#include "lessons/topics/topics.h"

namespace SubtractingUnlikeFractions {

using namespace lessons;

namespace {

constexpr UnlikeScript kScript = {
    true,
    "\5\5\5  -  \5\5\5  = ",
    "Subtract the numerators.",
    0.0f,
    2.0f,
    "%d - %d = %d",
    "  %d - %d = ",
    "%d - %d = %d",
    2,
};

// u/d1 - v/d2: unlike denominators, the first the larger.
Problem RandomProblem(LessonMode) {
  return RandomFractionPair([](const OverLcd& o) { return o.c1 >= o.c2; });
}

// The walkthrough and Practice are the shared steps over this topic's own part.
using Routines = ScriptedTopic<kScript, ShowUnlikeProblem, WorkUnlikeFractions, PracticeUnlikeFractions>;

}  // namespace

}  // namespace SubtractingUnlikeFractions

const lessons::Topic topics::subtractingUnlikeFractions =
    SubtractingUnlikeFractions::Routines::Entry(SubtractingUnlikeFractions::RandomProblem);
