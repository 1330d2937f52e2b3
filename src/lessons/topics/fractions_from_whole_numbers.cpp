// Topic "Fractions from Whole Numbers" (module FromWholeFractions, level 3):
// 1 − n/d by borrowing, writing the 1 as d/d. The answer is always in
// lowest terms, so there is nothing to reduce.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/answer_entries.h"
#include "lessons/topics/topics.h"

namespace FractionsFromWholeNumbers {

using namespace lessons;

namespace {

// 1 − n/d.
Problem RandomProblem(LessonMode) {
  // The first operand is the whole number 1 with the empty fraction 0/1; only the second operand's
  // fraction is random.
  Problem p{{1, {0, 1}}, {}};
  // A factor shared by d - n and d would also divide n, so the answer is in lowest terms whenever
  // n/d is: 3/8 leaves 5/8.
  RandomFraction(p.second.part.numerator, p.second.part.denominator);
  return p;
}

void ShowProblem(const Problem& problem, LessonMode) {
  // Padded to two places, so one-digit and two-digit numbers take the same width on the row.
  PutFormatted(5, 16, 3, "      %-2d   ", problem.second.part.numerator);
  gfx::PutText(6, 16, 3, " 1 - \5\5\5  =");
  PutFormatted(7, 16, 3, "      %-2d   ", problem.second.part.denominator);
}

// d/d, the borrowed 1, under the subtracted fraction's line.
void PutBorrowedOne(std::int16_t style, std::int16_t d) {
  PutNumber(10, 12, style, d);
  PutNumber(8, 12, style, d);
}

// The 1 written as d/d beside n/d, and the answer's denominator.
void ChangeOneToAnImproperFraction(std::int16_t n, std::int16_t d) {
  PutWrapped(12, 3, "Change 1 to an improper fraction.");
  PutWrapped(16, 3, "(That's how you borrow.)");
  gfx::PutText(9, 18, 3, "\5\5\5  -  \5\5\5  = ");
  gfx::PutText(9, 28, 3, "\5\5\5");
  // Style 1 sets the new d/d apart until the key press; the later call redraws the same two
  // numbers in style 3 like the rest.
  PutBorrowedOne(1, d);
  input::Delay(1);
  PutNumber(10, 20, 3, d);
  PutNumber(8, 20, 3, n);
  PressAnyKey(12);
  PutBorrowedOne(3, d);
  input::Delay(1);
  PutFormattedAt(12, 6, 3, "The denominator is %d.", d);
  PutNumber(10, 28, 3, d);
  input::Delay(1);
}

// Returns what the pupil got right, which stays 0 in Demonstration because nothing is asked there.
// For 1 - 3/8 it shows 8/8 - 3/8, then works 8 - 3 = 5 over the 8.
int WorkExample(LessonModule& module, const Problem& problem, LessonMode mode) {
  const std::int16_t n = problem.second.part.numerator, d = problem.second.part.denominator;
  const bool demonstration = mode == kDemonstration;
  int right = 0;
  std::int16_t answerStyle = 3;

  ChangeOneToAnImproperFraction(n, d);
  PutWrapped(14, 3, "Subtract the numerators.");
  if (demonstration) {
    PutFormatted(16, 20, 3, "%d - %d = %d", d, n, d - n);
    input::Delay(1.5f);
  } else {
    char prompt[24];
    std::snprintf(prompt, sizeof prompt, "  %d - %d = ", d, n);
    const std::int32_t e = AskNumber(16, prompt);
    // Counted before the entry is checked, so a wrong answer is a try as well.
    CountTried(module, 1);
    if (e == d - n) {
      right += Praise(0, "", 0);
    } else {
      answerStyle = 2;
      PutCorrectionAt(16, 23, "%d - %d = %d", d, n, d - n);
    }
  }
  // The correct numerator is written whatever was typed; style 2 marks it after a wrong entry.
  PutNumber(8, 28, answerStyle, d - n);
  SayWithName(18, 20, 1, !demonstration && right > 0 ? "Wonderful!" : "That's how we do it!");
  return right;
}

int PracticeProblem(LessonModule& module, const Problem& problem, LessonMode) {
  const std::int16_t n = problem.second.part.numerator, d = problem.second.part.denominator;
  int right = 0, wrong = 0;
  gfx::PutText(6, 24, 3, " \5\5\5");
  gfx::PutTextAt(7, 23, 3, "    ");
  // The denominator is asked before the numerator, but EndPractice gets them numerator first. For
  // 1 - 3/8 the expected entries are 8, then 5.
  const TypedPart den = AskPart(module, 12, "  Enter the denominator.", 7, 24, d, right, wrong);
  gfx::PutTextAt(5, 23, 3, "    ");
  const TypedPart num = AskPart(module, 14, "  Enter the numerator.", 5, 24, d - n, right, wrong);
  EndPractice(module, problem, wrong, {num, den}, {60, 56, 40, 96}, WorkExample);
  return right;
}

constexpr Topic kTopic = {RandomProblem, ShowProblem, {WorkExample, PracticeProblem}};

}  // namespace

}  // namespace FractionsFromWholeNumbers

const lessons::Topic topics::fractionsFromWholeNumbers = FractionsFromWholeNumbers::kTopic;
