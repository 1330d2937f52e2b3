// Topic "Subtracting Like Fractions" (module SubtractLikeFractions, level 1):
// (p + q)/d - q/d, the difference p/d reduced to lowest terms.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/like_fractions.h"
#include "lessons/topics/topics.h"

namespace SubtractingLikeFractions {

using namespace lessons;

namespace {

// (p + q)/d - q/d, and the difference p/d in lowest terms, divided by k.
struct Numbers {
  std::int16_t p, q, d, k;
  int rn, rd;
};
Numbers WorkOut(const Problem& problem) {
  const std::int16_t d = problem.first.part.denominator, q = problem.second.part.numerator;
  const auto p = static_cast<std::int16_t>(problem.first.part.numerator - q);
  const std::int16_t k = Gcd(p, d);
  return {p, q, d, k, p / k, d / k};
}

ReducedAnswer Answer(const Problem& problem) {
  const Numbers n = WorkOut(problem);
  return {n.rn, n.rd, n.p, n.d, n.k};
}

// The problem moved left by the shift. Practice gets its two entry fields at
// column 27; a one-digit reduced denominator there has a two-glyph bar.
void DrawProblem(const Problem& problem, int s, LessonMode mode) {
  const Numbers n = WorkOut(problem);
  const bool practice = mode > kExamplesWithHelp;
  PutNumber(5, 12 - s, 3, n.p + n.q);
  PutNumber(5, 20 - s, 3, n.q);
  if (!practice) gfx::PutText(5, 28 - s, 3, " ? ");
  PutNumber(7, 12 - s, 3, n.d);
  gfx::PutText(6, 20 - s, 3, !practice || n.rd > 9 ? "\5\5\5  -  \5\5\5  =  \5\5\5" : "\5\5\5  -  \5\5\5  =  \5\5 ");
  PutNumber(7, 20 - s, 3, n.d);
  if (!practice) {
    gfx::PutText(7, 28 - s, 3, " ? ");
  } else {
    gfx::PutText(5, 28, 3, "? ");
    gfx::PutText(7, 28, 3, "? ");
  }
}

Problem RandomProblem(LessonMode) {
  std::int16_t p, q, d;
  RandomLikeSum(p, q, d);
  return {{0, {static_cast<std::int16_t>(p + q), d}}, {0, {q, d}}};
}

// The denominator is the problem's; the numerators subtracted, shown or
// asked. Returns the pupil's entry (-1 in Demonstration).
std::int32_t SubtractTheNumerators(LessonModule& module, const Problem& problem, int s, LessonMode mode, int& right) {
  const Numbers n = WorkOut(problem);
  const int answerColumn = 28 - s, workColumn = 20 - s;
  const bool demonstration = mode == kDemonstration;
  std::int32_t e = -1;
  PutWrapped(10, 1, "The denominators are alike.");
  input::Delay(1.5f);
  PutWrapped(12, 3, "I'll enter the denominator.");
  input::Delay(1.5f);
  PutNumber(7, answerColumn, 3, n.d);
  input::Delay(1);
  PutWrapped(14, 1, "Subtract the numerators.");
  if (demonstration) {
    PutFormatted(16, workColumn, 3, "%d - %d = %d", n.p + n.q, n.q, n.p);
    input::Delay(1.5f);
  } else {
    char prompt[24];
    std::snprintf(prompt, sizeof prompt, "  %d - %d = ", n.p + n.q, n.q);
    e = AskNumber(16, prompt);
    CountTried(module, 1);
    if (e == n.p)
      right += Praise(18, "Nice work!", 1);
    else
      PutCorrection(16, 28, "%d - %d = %d", n.p + n.q, n.q, n.p);
  }
  PutNumber(5, answerColumn, demonstration || e == n.p ? 3 : 2, n.p);
  return e;
}

void LeadIntoReducing(const Problem& problem) {
  BottomPrompt("SPACEBAR to continue", " ");
  gfx::ClearBox(60, 72, 40, 80);
  PutWrapped(10, 3, "Reduce to lowest terms.");
  gfx::PutText(6, 30, 3, " =  \5\5\5");
  input::Delay(2);
  char line[32];
  std::snprintf(line, sizeof line, "  Divide both terms by %d.", WorkOut(problem).k);
  PutWrapped(12, 1, line);
}

constexpr LikeTopic kLikeTopic = {Answer, DrawProblem, SubtractTheNumerators, LeadIntoReducing, false, 2};
// The walkthrough and Practice are the shared steps over this topic's own part.
using Routines = ScriptedTopic<kLikeTopic, ShowLikeProblem, WorkLikeFractions, PracticeLikeFractions>;

}  // namespace

}  // namespace SubtractingLikeFractions

const lessons::Topic topics::subtractingLikeFractions =
    SubtractingLikeFractions::Routines::Entry(SubtractingLikeFractions::RandomProblem);
