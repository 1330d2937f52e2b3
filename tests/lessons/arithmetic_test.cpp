// Fraction arithmetic and the random problem generators, on the tutor's own
// 15-bit generator.
#include <algorithm>
#include <cstdint>
#include <numeric>

#include <gtest/gtest.h>

#include "base/random.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/problem.h"

namespace {

using lessons::Gcd;
using lessons::Lcm;

// The search starts at the first argument, so for 4 and 6 it passes 4 and 3 and stops at 2. That
// start also decides the odd cases: 0 comes back as 0, and -3 with 6 gives -3, not 3.
TEST(Gcd, CountsDownFromTheFirstArgument) {
  struct Case {
    std::int16_t a, b, gcd;
  };
  const Case cases[] = {{4, 6, 2}, {6, 4, 2}, {7, 7, 7}, {1, 9, 1}, {0, 5, 0}, {12, 18, 6}, {9, 16, 1}, {-3, 6, -3}};
  for (const Case& c : cases) EXPECT_EQ(Gcd(c.a, c.b), c.gcd) << c.a << ", " << c.b;
}

TEST(Lcm, StoresAndReturnsTheLeastCommonMultiple) {
  struct Case {
    std::int16_t a, b, lcm;
  };
  const Case cases[] = {{4, 6, 12}, {3, 9, 9}, {5, 1, 5}, {6, 10, 30}, {7, 3, 21}, {8, 8, 8}};
  for (const Case& c : cases) {
    // No expected result is negative, so a multiple that is returned but not stored is caught.
    std::int16_t out = -1;
    EXPECT_EQ(Lcm(c.a, c.b, out), c.lcm) << c.a << ", " << c.b;
    EXPECT_EQ(out, c.lcm);
  }
}

TEST(Lcm, ASecondArgumentOfZeroGivesZeroInsteadOfDividingByZero) {
  std::int16_t out = -1;
  EXPECT_EQ(Lcm(4, 0, out), 0);
  EXPECT_EQ(out, 0);
}

TEST(ToLcd, ConvertsBothNumeratorsToTheLeastCommonDenominator) {
  struct Case {
    lessons::Fraction first, second;
    std::int16_t lcd, c1, c2;
  };
  // For 3/4 and 5/6 the common denominator is 12, and the numerators become 3 * 12 / 4 = 9 and 5 *
  // 12 / 6 = 10. Equal denominators leave both numerators as they were.
  const Case cases[] = {{{1, 2}, {1, 3}, 6, 3, 2}, {{3, 4}, {5, 6}, 12, 9, 10},   {{1, 4}, {1, 2}, 4, 1, 2},
                        {{2, 3}, {5, 9}, 9, 6, 5}, {{7, 8}, {3, 10}, 40, 35, 12}, {{2, 5}, {2, 5}, 5, 2, 2}};
  for (const Case& c : cases) {
    const lessons::OverLcd o = lessons::ToLcd(c.first, c.second);
    EXPECT_EQ(o.lcd, c.lcd) << c.first.numerator << "/" << c.first.denominator;
    EXPECT_EQ(o.c1, c.c1) << c.first.numerator << "/" << c.first.denominator;
    EXPECT_EQ(o.c2, c.c2) << c.second.numerator << "/" << c.second.denominator;
  }
}

// The first seed from `from` whose first draw is `value`.
std::uint32_t SeedDrawingFirst(int value, std::uint32_t from = 1) {
  // The loop has no upper limit and ends only when a seed matches. It leaves the generator one
  // draw past that seed, so callers seed again before they use it.
  for (std::uint32_t seed = from;; ++seed) {
    base::SeedRandom(seed);
    if (base::Random() == value) return seed;
  }
}

// Scales a draw to 0 through span, rounding down. Only the top draw reaches span itself: Span(8,
// 32767) is 8, but Span(8, 32766) is already 7. The tests below use it to predict what the
// generators should return.
int Span(int span, int r) { return span * r / base::kRandomMax; }

TEST(RandomFraction, IsProperAndInLowestTermsOverManySeeds) {
  int seenDen[11] = {};
  for (std::uint32_t seed = 0; seed < 20000; ++seed) {
    base::SeedRandom(seed);
    std::int16_t num = 0, den = 0;
    lessons::RandomFraction(num, den);
    ASSERT_GE(den, 2);
    // The denominator is 2 + Span(8, draw), so 10 is possible in principle. This limit holds for
    // the seeds tried here and may need to change with another seed range or generator.
    ASSERT_LE(den, 9) << "10 needs the draw 32767";
    ASSERT_GE(num, 1);
    ASSERT_LT(num, den);
    ASSERT_EQ(std::gcd(num, den), 1) << num << "/" << den;
    ++seenDen[den];
  }
  // Guards against a generator that meets the limits but leaves out some denominators.
  for (int den = 2; den <= 9; ++den) EXPECT_GT(seenDen[den], 0) << den;
}

TEST(RandomFraction, TheTopDenominatorComesOnlyWithTheTopDraw) {
  // Find a start whose first draw is 32767 and whose second gives a numerator
  // prime to 10, so that 10 is accepted.
  for (std::uint32_t seed = SeedDrawingFirst(32767);; seed = SeedDrawingFirst(32767, seed + 1)) {
    // The search has already used the first draw, so the seed is set again and the top draw
    // skipped to reach the one that gives the numerator.
    base::SeedRandom(seed);
    base::Random();
    const int num = 1 + Span(9, base::Random());
    // A numerator such as 4 or 5 would make RandomFraction reject the pair and draw another
    // denominator, so the search goes on to a later seed.
    if (std::gcd(num, 10) != 1) continue;
    base::SeedRandom(seed);
    std::int16_t n = 0, d = 0;
    lessons::RandomFraction(n, d);
    EXPECT_EQ(d, 10);
    EXPECT_EQ(n, num);
    break;
  }
  // One below the top draw gives 2 + 7 = 9. Only the upper limit is checked, because a pair such
  // as 3/9 is rejected and drawn again.
  base::SeedRandom(SeedDrawingFirst(32766));
  std::int16_t n = 0, d = 0;
  lessons::RandomFraction(n, d);
  EXPECT_LE(d, 9);
}

TEST(RandomFraction, AReducibleDrawIsThrownAwayAndBothNumbersDrawnAgain) {
  // A start whose first pair is reducible: the result is the next pair in
  // lowest terms, drawn afresh.
  for (std::uint32_t seed = 1;; ++seed) {
    base::SeedRandom(seed);
    const int den = 2 + Span(8, base::Random());
    const int num = 1 + Span(den - 1, base::Random());
    // Skips seeds whose first pair would be accepted at once; the test needs one such as 2/4.
    if (std::gcd(num, den) == 1 && num < den) continue;
    int den2 = 0, num2 = 0;
    // Denominator and numerator are both drawn afresh on each try. Keeping the old denominator
    // would use the draws differently and give another result.
    do {
      den2 = 2 + Span(8, base::Random());
      num2 = 1 + Span(den2 - 1, base::Random());
    } while (std::gcd(num2, den2) != 1 || num2 >= den2);
    base::SeedRandom(seed);
    std::int16_t n = 0, d = 0;
    lessons::RandomFraction(n, d);
    EXPECT_EQ(n, num2);
    EXPECT_EQ(d, den2);
    break;
  }
}

TEST(RandomLikePair, NeverHasADenominatorOfTwo) {
  for (std::uint32_t seed = 0; seed < 20000; ++seed) {
    base::SeedRandom(seed);
    std::int16_t num1 = 0, num2 = 0, den = 0;
    lessons::RandomLikePair(num1, num2, den);
    ASSERT_GE(den, 3);
    ASSERT_LE(den, 10);
    // Only the first numerator must be in lowest terms and below the denominator. The second may
    // share a factor with it or even equal it.
    ASSERT_EQ(std::gcd(num1, den), 1);
    ASSERT_LT(num1, den);
    ASSERT_GE(num2, 1);
    ASSERT_LE(num2, den);
  }
}

TEST(RandomLikeSum, GivesTwoNumeratorsWhoseSumStaysBelowTheDenominator) {
  bool sawFour = false;
  int topDraws = 0;  // den - 3 as the first numerator needs the draw 32767
  for (std::uint32_t seed = 0; seed < 20000; ++seed) {
    base::SeedRandom(seed);
    std::int16_t num1 = 0, num2 = 0, den = 0;
    lessons::RandomLikeSum(num1, num2, den);
    ASSERT_GE(den, 4);
    ASSERT_LE(den, 17) << "18 needs the draw 32767";
    ASSERT_GE(num1, 1);
    ASSERT_LE(num1, std::max(1, den - 3));
    // With a denominator of 4 the first numerator is 1 whatever the draw, so those cases say
    // nothing about top draws and are not counted.
    if (den > 4 && num1 == den - 3) ++topDraws;
    ASSERT_GE(num2, 1);
    ASSERT_LE(num2, 10);
    ASSERT_LT(num1 + num2, den);
    if (den == 4) {
      sawFour = true;
      ASSERT_EQ(num1, 1);
      // 1 + 2 is the largest sum still below 4.
      ASSERT_LE(num2, 2);
    }
  }
  EXPECT_TRUE(sawFour);
  // A given draw is the top one about once in 32768 times, so 20000 seeds should give fewer than
  // one on average; three leaves room for chance.
  EXPECT_LE(topDraws, 3);
}

TEST(RandomLikeSum, TruncatesEveryRange) {
  // 4 + Span(14, 32767) is 18, while one draw lower the span is cut to 13 and the denominator is
  // 17.
  base::SeedRandom(SeedDrawingFirst(32767));
  std::int16_t num1 = 0, num2 = 0, den = 0;
  lessons::RandomLikeSum(num1, num2, den);
  EXPECT_EQ(den, 18);
  base::SeedRandom(SeedDrawingFirst(32766));
  lessons::RandomLikeSum(num1, num2, den);
  EXPECT_EQ(den, 17);
}

TEST(RandomLikeSum, DrawsTheSecondNumeratorAgainUntilTheSumFits) {
  // Replays the draws: the second numerator is the first that fits.
  for (std::uint32_t seed = 1; seed < 400; ++seed) {
    base::SeedRandom(seed);
    const int den = 4 + Span(14, base::Random());
    const int num1 = 1 + Span(den - 4, base::Random());
    int num2 = 0, draws = 0;
    // Only the second numerator is redrawn; the denominator and the first are kept. The loop can
    // always end, because the first is at most den - 3 and a second of 1 then fits.
    do {
      num2 = 1 + Span(10, base::Random());
      ++draws;
    } while (num1 + num2 >= den);
    // The draw that should come next, kept to show later that RandomLikeSum stopped at the same
    // point in the sequence.
    const int after = base::Random();
    base::SeedRandom(seed);
    std::int16_t a = 0, b = 0, d = 0;
    lessons::RandomLikeSum(a, b, d);
    ASSERT_EQ(d, den);
    ASSERT_EQ(a, num1);
    ASSERT_EQ(b, num2) << "after " << draws << " draws";
    ASSERT_EQ(base::Random(), after) << "no draw more or less";
  }
}

}  // namespace
