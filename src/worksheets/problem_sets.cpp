// The fresh set of random problems behind each worksheet.
#include "base/random.h"
#include "catalogue/topic_catalogue.h"
#include "graphics/graphics.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/lesson_selection.h"
#include "worksheets/worksheets.h"

namespace worksheets {

WorksheetsState state;

namespace {

using lessons::Lcm;
using lessons::RandomFraction;
using lessons::RandomLikePair;
using lessons::RandomLikeSum;

// Two unlike fractions over their least common denominator; a and b are
// the numerators raised to it.
void DrawUnlikePair(WorksheetProblem& p, std::int16_t& a, std::int16_t& b) {
  RandomFraction(p.num1, p.den1);
  RandomFraction(p.num2, p.den2);
  Lcm(p.den1, p.den2, p.lcd);
  a = static_cast<std::int16_t>(p.lcd / p.den1 * p.num1);
  b = static_cast<std::int16_t>(p.lcd / p.den2 * p.num2);
}

void AddingLike(WorksheetProblem& p) { RandomLikeSum(p.num1, p.num2, p.den1); }

void AddingUnlike(WorksheetProblem& p) {
  std::int16_t a, b;
  do DrawUnlikePair(p, a, b);
  while (p.den1 == p.den2 || a + b >= p.lcd);
  p.resultNum = static_cast<std::int16_t>(a + b);
}

void AddingLikeCarrying(WorksheetProblem& p) {
  // A sum of exactly 1 is drawn again too: it carries no fraction.
  do RandomLikePair(p.num1, p.num2, p.den1);
  while (p.num1 + p.num2 <= p.den1);
}

// Unlike fractions whose sum is above 1; a and b over lcd.
void DrawCarryingUnlike(WorksheetProblem& p, std::int16_t& a, std::int16_t& b) {
  do DrawUnlikePair(p, a, b);
  while (p.den1 == p.den2 || a + b <= p.lcd);
}

void AddingUnlikeCarrying(WorksheetProblem& p) {
  std::int16_t a, b;
  DrawCarryingUnlike(p, a, b);
  p.resultNum = static_cast<std::int16_t>(a + b);
}

void SubtractingUnlike(WorksheetProblem& p) {
  std::int16_t a, b;
  do DrawUnlikePair(p, a, b);
  while (p.den1 == p.den2 || a < b);
  p.resultNum = static_cast<std::int16_t>(a - b);
}

void WholeMinusFraction(WorksheetProblem& p) {
  do RandomFraction(p.num1, p.den1);
  while (p.den1 < 4);
}

void MixedMinusFraction(WorksheetProblem& p) {
  std::int16_t a, b;
  DrawCarryingUnlike(p, a, b);
  std::int32_t r = base::Random();
  p.whole = static_cast<std::int16_t>(1 + (9 * r) / base::kRandomMax);
  if (b < a) {
    p.resultNum = static_cast<std::int16_t>(a - b);
    p.resultWhole = p.whole;
  } else {
    // Borrowing one whole as lcd parts.
    p.resultNum = static_cast<std::int16_t>(a + p.lcd - b);
    p.resultWhole = static_cast<std::int16_t>(p.whole - 1);
  }
}

}  // namespace

// In the order of catalogue::SheetRule, no maker for no rule.
const ProblemMaker ProblemMakers[catalogue::kSheetRuleCount] = {
    nullptr,           AddingLike,         AddingUnlike,       AddingLikeCarrying, AddingUnlikeCarrying,
    SubtractingUnlike, WholeMinusFraction, MixedMinusFraction,
};

void GenerateProblems() {
  gfx::PutText(16, 20.0f, 3, "Creating Problems...");
  if (!ValidWorksheetChoice()) return;
  const catalogue::TopicEntry* topic = catalogue::FindSheet(lessons::currentCategory, lessons::currentLevel);
  ProblemMaker make = ProblemMakers[static_cast<int>(topic->rule)];
  for (WorksheetProblem& problem : worksheetProblems) {
    problem = WorksheetProblem{};
    make(problem);
  }
}

void ResetWorksheets() { state = WorksheetsState{}; }

}  // namespace worksheets
