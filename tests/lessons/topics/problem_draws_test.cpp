// The problems of the later topics, drawn over many seeds: every problem
// posed keeps its topic's constraints, and the cases the lessons must handle
// (a sum of exactly 1, borrowing, a whole number of 0, a fraction to reduce)
// do come up.
#include <cstdint>

#include <gtest/gtest.h>

#include "lessons/engine/arithmetic.h"
#include "lessons/engine/lesson_menus.h"
#include "lessons/steps/problem_draws.h"
#include "base/random.h"

namespace {

using lessons::Gcd;
using lessons::ToLcd;

constexpr std::uint32_t kSeeds = 3000;

// A fraction as RandomFraction gives it: proper, in lowest terms, over 2 to 10.
void ExpectDrawnFraction(int num, int den) {
  EXPECT_GE(den, 2);
  EXPECT_LE(den, 10);
  EXPECT_GE(num, 1);
  EXPECT_LT(num, den);
  EXPECT_EQ(Gcd(static_cast<std::int16_t>(num), static_cast<std::int16_t>(den)), 1) << num << "/" << den;
}

TEST(UnlikeFractionDraws, SumsAreProperAndDifferencesPositiveOverUnlikeDenominators) {
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    base::SeedRandom(seed);
    std::int16_t u, d1, v, d2;
    AddLikeFractions::DrawUnlikeSum(u, d1, v, d2);
    ExpectDrawnFraction(u, d1);
    ExpectDrawnFraction(v, d2);
    EXPECT_NE(d1, d2);
    const lessons::OverLcd sum = ToLcd(u, d1, v, d2);
    EXPECT_LT(sum.c1 + sum.c2, sum.lcd);

    SubtractLikeFractions::DrawUnlikeDifference(u, d1, v, d2);
    ExpectDrawnFraction(u, d1);
    ExpectDrawnFraction(v, d2);
    EXPECT_NE(d1, d2);
    const lessons::OverLcd difference = ToLcd(u, d1, v, d2);
    EXPECT_GT(difference.c1, difference.c2);
  }
}

TEST(CarryingDraws, LikeSumsReachOneAndPracticeSumsPassIt) {
  int exactlyOne = 0, reducible = 0;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    for (int mode : {lessons::kDemonstration, lessons::kExamplesWithHelp, lessons::kPractice}) {
      base::SeedRandom(seed);
      std::int16_t a, b, d;
      CarryFractions::DrawLikeCarry(mode, a, b, d);
      ExpectDrawnFraction(a, d);
      EXPECT_GE(d, 3);
      EXPECT_GE(b, 1);
      EXPECT_LT(b, d);
      if (mode == lessons::kPractice) {
        EXPECT_GT(a + b, d);
        reducible += Gcd(d, static_cast<std::int16_t>(a + b)) > 1;
      } else {
        EXPECT_GE(a + b, d);
        exactlyOne += a + b == d;
      }
    }
  }
  EXPECT_GT(exactlyOne, 0);
  EXPECT_GT(reducible, 0);
}

TEST(CarryingDraws, UnlikeSumsPassOneAndNeedNoReducing) {
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    base::SeedRandom(seed);
    std::int16_t a, p, b, q;
    CarryFractions::DrawUnlikeCarry(a, p, b, q);
    ExpectDrawnFraction(a, p);
    ExpectDrawnFraction(b, q);
    EXPECT_NE(p, q);
    const lessons::OverLcd o = ToLcd(a, p, b, q);
    const auto sum = static_cast<std::int16_t>(o.c1 + o.c2);
    EXPECT_GT(sum, o.lcd);
    EXPECT_EQ(Gcd(static_cast<std::int16_t>(sum - o.lcd), o.lcd), 1);
  }
}

TEST(BorrowingDraws, FromWholeAndFromMixedNumbers) {
  int borrowing = 0, plain = 0, wholeOfZero = 0;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    base::SeedRandom(seed);
    std::int16_t n, d;
    FromWholeFractions::DrawFromWhole(n, d);
    ExpectDrawnFraction(n, d);

    std::int16_t w, a1, d1, a2, d2;
    FromWholeFractions::DrawFromMixed(w, a1, d1, a2, d2);
    ExpectDrawnFraction(a1, d1);
    ExpectDrawnFraction(a2, d2);
    EXPECT_NE(d1, d2);
    EXPECT_GE(w, 1);
    EXPECT_LE(w, 10);
    const lessons::OverLcd o = ToLcd(a1, d1, a2, d2);
    const auto sum = static_cast<std::int16_t>(o.c1 + o.c2);
    EXPECT_GT(sum, o.lcd);
    EXPECT_EQ(Gcd(sum, o.lcd), 1);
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
    std::int16_t w1, a1, d1, w2, a2, d2;
    MixedNumerals::DrawMixedSum(w1, a1, d1, w2, a2, d2);
    ExpectDrawnFraction(a1, d1);
    ExpectDrawnFraction(a2, d2);
    EXPECT_NE(d1, d2);
    EXPECT_GE(w1, 1);
    EXPECT_GE(w2, 1);
    EXPECT_LE(w1 + w2, 8);
    lessons::OverLcd o = ToLcd(a1, d1, a2, d2);
    EXPECT_GT(o.c1 + o.c2, o.lcd);
    reducible += Gcd(static_cast<std::int16_t>(o.c1 + o.c2 - o.lcd), o.lcd) > 1;

    MixedNumerals::DrawMixedDifference(w1, a1, d1, w2, a2, d2);
    ExpectDrawnFraction(a1, d1);
    ExpectDrawnFraction(a2, d2);
    EXPECT_NE(d1, d2);
    EXPECT_GT(w1, w2);
    EXPECT_GE(w2, 1);
    o = ToLcd(a1, d1, a2, d2);
    EXPECT_GT(o.c1 + o.c2, o.lcd);
    borrowing += o.c1 < o.c2;
    plain += o.c1 >= o.c2;
    wholeOfZero += o.c1 < o.c2 && w1 == w2 + 1;
  }
  EXPECT_GT(reducible, 0);
  EXPECT_GT(borrowing, 0);
  EXPECT_GT(plain, 0);
  EXPECT_GT(wholeOfZero, 0);
}

}  // namespace
