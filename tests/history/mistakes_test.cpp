/*
 * Checks the naming of wrong answers to fraction sums and differences through a table of problem,
 * answer and expected name, and the text form of both. Answers are kept unreduced, since 4/8 and
 * 1/2 must be told apart.
 */
#include "history/mistakes.h"

#include <gtest/gtest.h>

namespace history {
namespace {

struct MistakeCase {
  FractionProblem problem;
  Numeral answer;
  const char* mistake;
};

// One wrong answer of each kind, and answers that could be taken for
// another kind.
const MistakeCase kCases[] = {
    {{{0, 3, 8}, '+', {0, 1, 8}}, {0, 4, 16}, "denominators-added"},
    {{{0, 3, 8}, '-', {0, 1, 4}}, {0, 2, 4}, "denominators-added"},
    {{{0, 3, 8}, '+', {0, 1, 8}}, {0, 4, 8}, "not-reduced"},
    {{{1, 1, 6}, '+', {2, 1, 6}}, {3, 2, 6}, "not-reduced"},
    {{{0, 1, 6}, '+', {0, 3, 6}}, {0, 4, 3}, "reduced-wrongly"},
    {{{0, 3, 4}, '+', {0, 3, 4}}, {0, 6, 4}, "no-carry"},
    {{{2, 3, 4}, '+', {1, 3, 4}}, {3, 1, 2}, "no-carry"},
    {{{3, 1, 4}, '-', {1, 3, 4}}, {2, 2, 4}, "no-borrow"},
    {{{3, 0, 1}, '-', {0, 1, 4}}, {3, 3, 4}, "no-borrow"},
    {{{0, 1, 2}, '+', {0, 1, 3}}, {0, 2, 6}, "wrong-common-denominator"},
    {{{0, 1, 2}, '+', {0, 1, 3}}, {0, 3, 6}, "wrong-common-denominator"},
    {{{0, 1, 2}, '+', {0, 1, 3}}, {0, 5, 8}, "wrong-common-denominator"},
    {{{2, 1, 4}, '+', {1, 1, 4}}, {4, 1, 2}, "whole-wrong"},
    {{{0, 1, 2}, '+', {0, 1, 3}}, {0, 7, 6}, "other"},
    {{{0, 1, 2}, '+', {0, 1, 3}}, {0, 1, 0}, "other"},
};

// Order matters where several names fit: 2 3/4+1 3/4 is 4 1/2, and the answer 3 1/2 is wrong only
// in its whole part, yet it is named no-carry. An answer with denominator 0 must come out as
// other.
TEST(Mistakes, EachWrongAnswerIsNamedByTheFirstMistakeThatGivesIt) {
  for (const MistakeCase& c : kCases)
    EXPECT_STREQ(NameMistake(c.problem, c.answer), c.mistake)
        << ProblemText(c.problem) << " answered " << NumeralText(c.answer);
}

TEST(Mistakes, ProblemsAndAnswersAreWrittenAsTyped) {
  EXPECT_EQ(ProblemText({{0, 3, 8}, '+', {0, 1, 8}}), "3/8+1/8");
  EXPECT_EQ(ProblemText({{2, 1, 4}, '-', {1, 3, 4}}), "2 1/4-1 3/4");
  // A zero whole part is left out, and so is a fraction with numerator 0.
  EXPECT_EQ(ProblemText({{3, 0, 1}, '-', {0, 1, 4}}), "3-1/4");
  EXPECT_EQ(NumeralText({0, 4, 16}), "4/16");
  EXPECT_EQ(NumeralText({5, 0, 1}), "5");
}

}  // namespace
}  // namespace history
