// The problems of the later topics, drawn over many seeds: every problem
// posed keeps its topic's constraints, and the cases the lessons must handle
// (a sum of exactly 1, borrowing, a whole number of 0, a fraction to reduce)
// do come up.
#include <cstdint>

#include <gtest/gtest.h>

#include "base/random.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/problem.h"
#include "lessons/topics/topics.h"

namespace {

using lessons::Fraction;
using lessons::Gcd;
using lessons::LessonMode;
using lessons::Problem;
using lessons::ToLcd;

// Seeds run from 1 to this number. The tests that end with a count above 0 depend on it being
// large enough for the rare cases to turn up.
constexpr std::uint32_t kSeeds = 3000;

// A fraction as RandomFraction gives it: proper, in lowest terms, over 2 to 10.
void ExpectDrawnFraction(Fraction f) {
  const int num = f.numerator, den = f.denominator;
  EXPECT_GE(den, 2);
  EXPECT_LE(den, 10);
  EXPECT_GE(num, 1);
  EXPECT_LT(num, den);
  // Gcd takes 16-bit values, hence the casts back from int. 4/6 fails here with a divisor of 2,
  // while 5/6 passes.
  EXPECT_EQ(Gcd(static_cast<std::int16_t>(num), static_cast<std::int16_t>(den)), 1) << num << "/" << den;
}

TEST(UnlikeFractionDraws, SumsAreProperAndDifferencesPositiveOverUnlikeDenominators) {
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    // Seeding once per turn lets a failure be repeated from the traced seed alone. The subtraction
    // problem below is drawn without reseeding, so it also depends on how many numbers the
    // addition took.
    base::SeedRandom(seed);
    Problem p = topics::addingUnlikeFractions.randomProblem(lessons::kPractice);
    ExpectDrawnFraction(p.first.part);
    ExpectDrawnFraction(p.second.part);
    EXPECT_NE(p.first.part.denominator, p.second.part.denominator);
    // 1/2 and 1/3 become 3 and 2 over 6, and 5 < 6 keeps the sum proper. A sum of exactly 1 fails
    // too.
    const lessons::OverLcd sum = ToLcd(p.first.part, p.second.part);
    EXPECT_LT(sum.c1 + sum.c2, sum.lcd);

    p = topics::subtractingUnlikeFractions.randomProblem(lessons::kPractice);
    ExpectDrawnFraction(p.first.part);
    ExpectDrawnFraction(p.second.part);
    EXPECT_NE(p.first.part.denominator, p.second.part.denominator);
    const lessons::OverLcd difference = ToLcd(p.first.part, p.second.part);
    EXPECT_GT(difference.c1, difference.c2);
  }
}

TEST(CarryingDraws, LikeSumsReachOneAndPracticeSumsPassIt) {
  int exactlyOne = 0, reducible = 0;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    // Each mode starts again from the same seed, so its draw does not depend on the mode before
    // it.
    for (LessonMode mode : {lessons::kDemonstration, lessons::kExamplesWithHelp, lessons::kPractice}) {
      base::SeedRandom(seed);
      const Problem p = topics::carryingLikeFractions.randomProblem(mode);
      const std::int16_t a = p.first.part.numerator, b = p.second.part.numerator, d = p.first.part.denominator;
      EXPECT_EQ(p.second.part.denominator, d);
      ExpectDrawnFraction(p.first.part);
      // Halves are ruled out because 1/2 + 1/2 is their largest sum, which reaches 1 but cannot
      // pass it. The second numerator only has to lie between 1 and d - 1, so 2/4 is accepted
      // there.
      EXPECT_GE(d, 3);
      EXPECT_GE(b, 1);
      EXPECT_LT(b, d);
      if (mode == lessons::kPractice) {
        EXPECT_GT(a + b, d);
        // The comparison adds 0 or 1. With 5/8 + 5/8 the sum is 10 over 8 and the divisor 2, so
        // the 2/8 left after carrying reduces as well.
        reducible += Gcd(d, static_cast<std::int16_t>(a + b)) > 1;
      } else {
        EXPECT_GE(a + b, d);
        exactlyOne += a + b == d;
      }
    }
  }
  // The checks inside the loop would hold even if these cases were never drawn, so their counts
  // are checked separately.
  EXPECT_GT(exactlyOne, 0);
  EXPECT_GT(reducible, 0);
}

TEST(CarryingDraws, UnlikeSumsPassOneAndNeedNoReducing) {
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    base::SeedRandom(seed);
    const Problem p = topics::carryingUnlikeFractions.randomProblem(lessons::kPractice);
    ExpectDrawnFraction(p.first.part);
    ExpectDrawnFraction(p.second.part);
    EXPECT_NE(p.first.part.denominator, p.second.part.denominator);
    const lessons::OverLcd o = ToLcd(p.first.part, p.second.part);
    const auto sum = static_cast<std::int16_t>(o.c1 + o.c2);
    EXPECT_GT(sum, o.lcd);
    // What is left after carrying must be in lowest terms: 1/2 + 2/3 gives 7 over 6, and 7 - 6
    // leaves 1 over 6.
    EXPECT_EQ(Gcd(static_cast<std::int16_t>(sum - o.lcd), o.lcd), 1);
  }
}

TEST(BorrowingDraws, FromWholeAndFromMixedNumbers) {
  int borrowing = 0, plain = 0, wholeOfZero = 0;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    base::SeedRandom(seed);
    ExpectDrawnFraction(topics::fractionsFromWholeNumbers.randomProblem(lessons::kPractice).second.part);

    const Problem p = topics::fractionsFromMixedNumbers.randomProblem(lessons::kPractice);
    const int w = p.first.whole;
    ExpectDrawnFraction(p.first.part);
    ExpectDrawnFraction(p.second.part);
    EXPECT_NE(p.first.part.denominator, p.second.part.denominator);
    EXPECT_EQ(p.second.whole, 0);
    EXPECT_GE(w, 1);
    EXPECT_LE(w, 10);
    const lessons::OverLcd o = ToLcd(p.first.part, p.second.part);
    const auto sum = static_cast<std::int16_t>(o.c1 + o.c2);
    EXPECT_GT(sum, o.lcd);
    EXPECT_EQ(Gcd(sum, o.lcd), 1);
    // Borrowing is needed when the first numerator over the LCD is the smaller: 1/2 less 2/3
    // compares 3 with 4. Each draw adds to exactly one of borrowing and plain; wholeOfZero counts
    // the borrowing draws whose whole number is 1, which borrowing brings down to 0.
    borrowing += o.c1 < o.c2;
    plain += o.c1 >= o.c2;
    wholeOfZero += o.c1 < o.c2 && w == 1;
  }
  EXPECT_GT(borrowing, 0);
  EXPECT_GT(plain, 0);
  EXPECT_GT(wholeOfZero, 0);
}

TEST(MixedNumeralDraws, SumsCarryAndDifferencesKeepTheFirstWholeNumberLarger) {
  int reducible = 0, borrowing = 0, plain = 0, wholeOfZero = 0;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    base::SeedRandom(seed);
    Problem p = topics::addingMixedNumbers.randomProblem(lessons::kPractice);
    ExpectDrawnFraction(p.first.part);
    ExpectDrawnFraction(p.second.part);
    EXPECT_NE(p.first.part.denominator, p.second.part.denominator);
    EXPECT_GE(p.first.whole, 1);
    EXPECT_GE(p.second.whole, 1);
    EXPECT_LE(p.first.whole + p.second.whole, 8);
    lessons::OverLcd o = ToLcd(p.first.part, p.second.part);
    EXPECT_GT(o.c1 + o.c2, o.lcd);
    // A remainder that reduces is welcome here, unlike in the carrying topic: 5/6 + 1/2 gives 5 +
    // 3 = 8 over 6, and 2/6 is left after the carry.
    reducible += Gcd(static_cast<std::int16_t>(o.c1 + o.c2 - o.lcd), o.lcd) > 1;

    p = topics::subtractingMixedNumbers.randomProblem(lessons::kPractice);
    const int w1 = p.first.whole, w2 = p.second.whole;
    ExpectDrawnFraction(p.first.part);
    ExpectDrawnFraction(p.second.part);
    EXPECT_NE(p.first.part.denominator, p.second.part.denominator);
    EXPECT_GT(w1, w2);
    EXPECT_GE(w2, 1);
    o = ToLcd(p.first.part, p.second.part);
    EXPECT_GT(o.c1 + o.c2, o.lcd);
    borrowing += o.c1 < o.c2;
    plain += o.c1 >= o.c2;
    // Borrowing takes 1 from the first whole number, so a lead of just 1 leaves nothing: in 3 1/2
    // less 2 2/3 the 3 becomes 2, and 2 - 2 = 0.
    wholeOfZero += o.c1 < o.c2 && w1 == w2 + 1;
  }
  EXPECT_GT(reducible, 0);
  EXPECT_GT(borrowing, 0);
  EXPECT_GT(plain, 0);
  EXPECT_GT(wholeOfZero, 0);
}

}  // namespace
