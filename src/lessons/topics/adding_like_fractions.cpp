// Topic "Adding Like Fractions" (module AddLikeFractions, level 1): two
// fractions over one denominator, the sum reduced to lowest terms.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/like_fractions.h"
#include "lessons/topics/topics.h"

namespace AddingLikeFractions {

using namespace lessons;

namespace {

// a/d + b/d, and its sum in lowest terms.
struct Numbers {
  std::int16_t a, b, d;
  int sum;
  std::int16_t g;
  int rn, rd;
};
Numbers WorkOut(const Problem& problem) {
  Numbers n{problem.first.part.numerator, problem.second.part.numerator, problem.first.part.denominator, 0, 0, 0, 0};
  n.sum = n.a + n.b;
  n.g = Gcd(static_cast<std::int16_t>(n.sum), n.d);
  n.rn = n.sum / n.g;
  n.rd = n.d / n.g;
  return n;
}

ReducedAnswer Answer(const Problem& problem) {
  const Numbers n = WorkOut(problem);
  return {n.rn, n.rd, n.sum, n.d, n.g};
}

// The problem, every column moved left by the shift.
void DrawProblem(const Problem& problem, int s, LessonMode) {
  const Numbers n = WorkOut(problem);
  PutNumber(5, 12 - s, 3, n.a);
  PutNumber(5, 20 - s, 3, n.b);
  gfx::PutText(5, 28 - s, 3, " ? ");
  PutNumber(7, 12 - s, 3, n.d);
  gfx::PutText(6, 20 - s, 3, "\5\5\5  +  \5\5\5  =  \5\5\5");
  PutNumber(7, 20 - s, 3, n.d);
  gfx::PutText(7, 28 - s, 3, " ? ");
}

Problem RandomProblem(LessonMode) {
  Problem p{};
  RandomLikeSum(p.first.part.numerator, p.second.part.numerator, p.first.part.denominator);
  p.second.part.denominator = p.first.part.denominator;
  return p;
}

// The denominator is the problem's; the numerators added, shown or asked.
// Returns the pupil's entry (-1 in Demonstration).
std::int32_t AddTheNumerators(LessonModule& module, const Problem& problem, int s, LessonMode mode, int& right) {
  const Numbers n = WorkOut(problem);
  const bool demonstration = mode == kDemonstration;
  std::int32_t e = -1;
  gfx::PutTextAt(10, 6, 3, "The denominators are alike.");
  input::Delay(1.5f);
  gfx::PutTextAt(12, 6, 3, "I'll enter the denominator.");
  input::Delay(1.5f);
  PutNumber(7, 28 - s, 3, n.d);
  input::Delay(1);
  gfx::PutTextAt(14, 6, 1, "Add the numerators.");
  PutNumber(5, 12 - s, 1, n.a);
  PutNumber(5, 20 - s, 1, n.b);
  if (demonstration) {
    PutFormatted(16, 20, 3, "%d + %d = %d", n.a, n.b, n.sum);
    input::Delay(1.5f);
  } else {
    char prompt[24];
    std::snprintf(prompt, sizeof prompt, "  %d + %d = ", n.a, n.b);
    e = AskNumber(16, prompt);
    CountTried(module, 1);
    if (e == n.sum)
      right += Praise(18, "Nice work!", n.g == 1);
    else
      PutCorrection(16, 28, "%d + %d = %d", n.a, n.b, n.sum);
  }
  PutPaddedNumber(5, 28 - s, demonstration || e == n.sum ? 3 : 2, n.sum);
  return e;
}

void LeadIntoReducing(const Problem& problem) {
  const Numbers n = WorkOut(problem);
  PressAnyKey(10);
  PutNumber(5, 8, 3, n.a);
  PutNumber(5, 16, 3, n.b);
  gfx::PutTextAt(10, 6, 1, "Reduce to lowest terms.");
  gfx::PutText(6, 30, 3, " =  \5\5\5");
  input::Delay(2);
  PutFormattedAt(12, 8, 3, "Divide both terms by %d.", n.g);
  PutNumber(5, 24, 1, n.sum);
  PutNumber(7, 24, 1, n.d);
}

constexpr LikeTopic kLikeTopic = {Answer, DrawProblem, AddTheNumerators, LeadIntoReducing, true, 3};
// The walkthrough and Practice are the shared steps over this topic's own part.
using Routines = ScriptedTopic<kLikeTopic, ShowLikeProblem, WorkLikeFractions, PracticeLikeFractions>;

}  // namespace

}  // namespace AddingLikeFractions

const lessons::Topic topics::addingLikeFractions =
    AddingLikeFractions::Routines::Entry(AddingLikeFractions::RandomProblem);
