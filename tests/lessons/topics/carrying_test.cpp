// Carrying like and unlike fractions: the worked examples on a lesson
// screen and the Practice tallies.
#include <string>

#include <gtest/gtest.h>

#include "lesson_desk.h"
#include "lesson_runs.h"
#include "lessons/topics/topics.h"

namespace {

using topics_test::CentredAt;
using topics_test::Entry;
using topics_test::LessonDesk;
using topics_test::StartsAt;

using lessons::kDemonstration;
using lessons::kExamplesWithHelp;
using lessons::kPractice;
using lessons::LessonMode;
using topics_test::MakeProblem;

// The arguments are both numerators and then the shared denominator, which goes into both
// fractions of the problem.
int CarryLike(LessonMode mode, int a, int b, int d) {
  return lessons::PresentProblem(lessons::carryFractions, topics::carryingLikeFractions, MakeProblem(0, a, d, 0, b, d),
                                 mode);
}
// Here each numerator is followed by its own denominator, a/p + b/q, so the argument order differs
// from CarryLike. Swapping the two styles would still compile.
int CarryUnlike(LessonMode mode, int a, int p, int b, int q) {
  return lessons::PresentProblem(lessons::carryFractions, topics::carryingUnlikeFractions,
                                 MakeProblem(0, a, p, 0, b, q), mode);
}

// 5 ÷ 5 leaves nothing over, so only two answers are asked for, the sum 5 and the whole number 1.
// That is why Tried() is 2 and no text with "rem." may appear.
TEST(CarryingLikeFractions, ASumOfExactlyOneHasNoRemainderStep) {
  // 2/5 + 3/5 = 5/5 = 1.
  LessonDesk desk(Entry(5) + "{space}" + Entry(1));
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryLike(kExamplesWithHelp, 2, 3, 5); }), 0) << desk.Text();
  EXPECT_EQ(desk.Tried(), 2);
  EXPECT_EQ(desk.Right(), 2);
  EXPECT_FALSE(desk.Shows("rem."));
  EXPECT_TRUE(CentredAt(desk.Last(), "= 1", 6, 28, '3')) << desk.Text();
  EXPECT_TRUE(desk.Said("Wonderful!"));
}

// The four answers are the sum 6, the whole number 1, the remainder 2 and the common divisor 2,
// which turns 2/4 into 1/2. The reduced 1 and 2 are expected in style 1, beside the "= 1" and the
// bar in style 3.
TEST(CarryingLikeFractions, ThreeQuartersTwiceIsReducedToOneAndAHalf) {
  // 6/4 = 1 2/4 = 1 1/2.
  LessonDesk desk(Entry(6) + "{space}" + Entry(1) + Entry(2) + Entry(2));
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryLike(kExamplesWithHelp, 3, 3, 4); }), 0) << desk.Text();
  EXPECT_EQ(desk.Tried(), 4);
  EXPECT_EQ(desk.Right(), 4);
  EXPECT_TRUE(desk.Shows("Divide by")) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "1", 5, 32, '1')) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "2", 7, 32, '1'));
  EXPECT_TRUE(CentredAt(desk.Last(), "= 1 ───", 6, 30, '3'));
  EXPECT_TRUE(desk.Said("Wonderful!"));
}

// A demonstration asks nothing, so the tried count stays at 0 and the keys are only spaces for the
// waits. The texts give the whole chain: 6 ÷ 4 = 1 with 2 over, then 2 as the divisor for 2/4.
TEST(CarryingLikeFractions, DemonstrationWorksTheDivisionAndTheDivisor) {
  LessonDesk desk("{space}{space}");
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryLike(kDemonstration, 3, 3, 4); }), 0) << desk.Text();
  EXPECT_EQ(desk.Tried(), 0);
  EXPECT_TRUE(desk.Shows("6 ÷ 4 = 1, rem. 2")) << desk.Text();
  EXPECT_TRUE(desk.Shows("Divide by 2."));
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

// The right answers are 6, 1, 2 and 2, so 7 and 3 miss and two of four count. The script has a
// space after the wrong remainder that the all-right script does without, since the correction is
// shown there.
TEST(CarryingLikeFractions, AWrongStepIsCorrectedAndTheClosingFollowsTheLastStep) {
  // Sum wrong, division right, remainder wrong, divisor right: the last step decides the closing words.
  LessonDesk desk(Entry(7) + "{space}" + Entry(1) + Entry(3) + "{space}" + Entry(2));
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryLike(kExamplesWithHelp, 3, 3, 4); }), 0) << desk.Text();
  EXPECT_EQ(desk.Tried(), 4);
  EXPECT_EQ(desk.Right(), 2);
  EXPECT_TRUE(desk.Shows("3 + 3 = 6"));
  EXPECT_TRUE(desk.Shows("2 is the remainder."));
  EXPECT_TRUE(desk.Said("Wonderful!"));
}

TEST(CarryingLikeFractions, AReducedTenthLeavesNothingOfTheTen) {
  // 3/10 + 9/10 = 1 2/10 = 1 1/5: the 5 replaces the 10 under the answer's bar.
  LessonDesk desk(Entry(12) + "{space}" + Entry(1) + Entry(2) + Entry(2));
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryLike(kExamplesWithHelp, 3, 9, 10); }), 0) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "5", 7, 32, '1')) << desk.Text();
  // Column 32 is pixel 256. A single digit centred there covers pixels 252 to 259, while a 10
  // would cover 248 to 263. These two boxes lie on either side of the 5, so any leftover of the
  // wider number would show up as ink.
  EXPECT_EQ(desk.Ink(244, 56, 251, 63), 0);
  EXPECT_EQ(desk.Ink(260, 56, 267, 63), 0);
}

// 1/2 + 2/3 = 3/6 + 4/6 = 7/6, and 7 ÷ 6 = 1 with 1 over. The fraction 1/6 cannot be reduced, so
// the last screen keeps the denominator 6 beside the whole number.
TEST(CarryingUnlikeFractions, HalfAndTwoThirdsEndsAsOneAndOneSixth) {
  LessonDesk desk("{space}{space}{space}{space}");
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryUnlike(kDemonstration, 1, 2, 2, 3); }), 0)
      << desk.Text();
  EXPECT_TRUE(desk.Shows("7 ÷ 6 = 1, rem. 1")) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "= 1 ───", 10, 31, '3')) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "1", 9, 33));
  EXPECT_TRUE(CentredAt(desk.Last(), "6", 11, 33, '3'));
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

// The steps are the common denominator 6, the new numerators 3 and 4, their sum 7, the whole
// number 1 and the remainder 1. Each but the last is followed by a space for the wait before the
// next step.
TEST(CarryingUnlikeFractions, ExamplesWithHelpAsksSixSteps) {
  LessonDesk desk(Entry(6) + "{space}" + Entry(3) + "{space}" + Entry(4) + "{space}" + Entry(7) + "{space}" + Entry(1) +
                  "{space}" + Entry(1));
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryUnlike(kExamplesWithHelp, 1, 2, 2, 3); }), 0)
      << desk.Text();
  EXPECT_EQ(desk.Tried(), 6);
  EXPECT_EQ(desk.Right(), 6);
  EXPECT_TRUE(desk.Shows("Find the new numerator."));
  EXPECT_TRUE(desk.Said("Wonderful!"));
}

// Every entry is one too large: 7 for 6, 4 for 3, 5 for 4, 8 for 7, and 2 for 1 twice. The
// mistakes do not carry forward; each correction is worked from the right numbers, as in 3+4=7
// after entries of 4 and 5.
TEST(CarryingUnlikeFractions, ExamplesWithHelpCorrectsEveryWrongStep) {
  LessonDesk desk(Entry(7) + "{space}" + Entry(4) + "{space}" + Entry(5) + "{space}" + Entry(8) + "{space}" + Entry(2) +
                  "{space}" + Entry(2));
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryUnlike(kExamplesWithHelp, 1, 2, 2, 3); }), 0)
      << desk.Text();
  EXPECT_EQ(desk.Tried(), 6);
  EXPECT_EQ(desk.Right(), 0);
  const auto& screens = desk.Screens();
  EXPECT_TRUE(CentredAt(topics_test::ScreenShowing(screens, "6 is the LCD."), "6 is the LCD.", 14, 28, '2'));
  // These corrections share row 15 and column 28, so the last screen alone cannot prove them all.
  // Each is looked up on the latest screen that shows it; if none does, ScreenShowing falls back
  // to the first screen and the position check fails.
  for (const char* correction : {"(6÷2)×1=3", "(6÷3)×2=4", "3+4=7", "7 ÷ 6 = 1", "7 - 6 = 1"})
    EXPECT_TRUE(CentredAt(topics_test::ScreenShowing(screens, correction), correction, 15, 28, '2'))
        << correction << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "1", 9, 33, '2'));  // the remainder, marked
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

// The answer is 1 1/6. Practice here takes the whole number first, then the denominator and the
// numerator, unlike the borrowing topics, where the whole number comes last.
TEST(CarryingUnlikeFractions, PracticeRedrawsOnlyTheWrongEntries) {
  // The whole number right, the denominator right, the numerator wrong.
  LessonDesk desk(Entry(1) + Entry(6) + Entry(5) + "n");
  ASSERT_EQ(desk.Run(lessons::carryFractions, [] { return CarryUnlike(kPractice, 1, 2, 2, 3); }), 0) << desk.Text();
  const auto& asked = topics_test::ScreenShowing(desk.Screens(), " Shall I show you this one? Y/N ");
  EXPECT_TRUE(StartsAt(asked, "5", 5, 27, '2')) << desk.Text();
  EXPECT_TRUE(StartsAt(asked, "6", 7, 27, '3'));
  EXPECT_TRUE(StartsAt(asked, "1", 6, 25, '3'));
}

// Whole number, denominator, numerator; 99 is never an answer.
TEST(Carrying, PracticeTallies) {
  // For like fractions only d1 is passed on, so d2 is there to keep the rows readable. The fields
  // whole, denominator and numerator are what the pupil types, in that order, and need not be the
  // answer.
  struct Case {
    const char* what;
    bool unlike;
    int a, d1, b, d2;  // a/d1 + b/d2 (d1 = d2 for like fractions)
    int whole, denominator, numerator;
    bool offered;
    int tried, right;
  };
  // 3/4 + 3/4 = 1 1/2. Each part typed in its unreduced form adds one extra try but can still end
  // as right: 1 2/4 gives 5 tried and 3 right, while 1 1/4 has only the denominator unreduced and
  // gives 4 tried and 3 right. A wrong whole number takes one off the right count.
  const Case cases[] = {
      {"like, reduced", false, 3, 4, 3, 4, 1, 2, 1, false, 3, 3},
      {"like, unreduced", false, 3, 4, 3, 4, 1, 4, 2, false, 5, 3},
      {"like, unreduced denominator only", false, 3, 4, 3, 4, 1, 4, 1, true, 4, 3},
      {"like, wrong whole number", false, 3, 4, 3, 4, 2, 2, 1, true, 3, 2},
      {"like, unreduced with a wrong whole number", false, 3, 4, 3, 4, 2, 4, 2, true, 5, 2},
      {"like, all wrong", false, 3, 4, 3, 4, 99, 99, 99, true, 3, 0},
      {"like, nothing to reduce", false, 4, 5, 3, 5, 1, 5, 2, false, 3, 3},
      {"unlike, right", true, 1, 2, 2, 3, 1, 6, 1, false, 3, 3},
      {"unlike, wrong numerator", true, 1, 2, 2, 3, 1, 6, 7, true, 3, 2},
      {"unlike, all wrong", true, 1, 2, 2, 3, 99, 99, 99, true, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An n is added only for rows that expect the offer, as the question would otherwise leave Run
    // waiting for a key.
    LessonDesk desk(Entry(c.whole) + Entry(c.denominator) + Entry(c.numerator) + (c.offered ? "n" : ""));
    ASSERT_EQ(desk.Run(lessons::carryFractions,
                       [&] {
                         return c.unlike ? CarryUnlike(kPractice, c.a, c.d1, c.b, c.d2)
                                         : CarryLike(kPractice, c.a, c.b, c.d1);
                       }),
              0)
        << desk.Text();
    EXPECT_EQ(desk.Tried(), c.tried);
    EXPECT_EQ(desk.Right(), c.right);
    EXPECT_EQ(desk.Shows(" Shall I show you this one? Y/N "), c.offered);
    // This picks the row where both fraction parts were unreduced and the whole number was right.
    // The row with a wrong whole number also has five tries, but it ends in the offer.
    if (c.tried == 5 && !c.offered) {
      EXPECT_TRUE(desk.Said("You forgot to reduce."));
      EXPECT_TRUE(desk.Shows("Divide by 2."));
    }
    // Praise is checked only for answers right at the first go. The unreduced one also ends
    // without an offer, but has the reminder to reduce checked instead.
    if (!c.offered && c.tried == 3) {
      EXPECT_TRUE(desk.Said("That's the way!"));
    }
  }
}

}  // namespace
