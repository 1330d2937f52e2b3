// Fractions from whole numbers and from mixed numbers: borrowing one, on a
// lesson screen, and the Practice tallies.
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

// Deals 1 − n/d: the first number goes in as a whole 1 with the fraction 0/1, the second as n/d
// with a whole number of 0. FromWhole(mode, 3, 4) is therefore 1 − 3/4.
int FromWhole(LessonMode mode, int n, int d) {
  return lessons::PresentProblem(lessons::fromWholeFractions, topics::fractionsFromWholeNumbers,
                                 MakeProblem(1, 0, 1, 0, n, d), mode);
}
// Deals w a1/d1 − a2/d2. The second number's whole part is fixed at 0, so these tests take only a
// plain fraction away. The module is the same as in FromWhole; only the topic differs.
int FromMixed(LessonMode mode, int w, int a1, int d1, int a2, int d2) {
  return lessons::PresentProblem(lessons::fromWholeFractions, topics::fractionsFromMixedNumbers,
                                 MakeProblem(w, a1, d1, 0, a2, d2), mode);
}

// 1 − 3/4 becomes 4/4 − 3/4 = 1/4. The one space bar in the script answers the stop where the
// borrowed 1 stands as 4/4.
TEST(FractionsFromWholeNumbers, OneLessThreeQuartersBorrowsFourQuarters) {
  LessonDesk desk("{space}");
  ASSERT_EQ(desk.Run(lessons::fromWholeFractions, [] { return FromWhole(kDemonstration, 3, 4); }), 0) << desk.Text();
  const auto& borrowed = desk.Screens().front();  // waiting for a key with 1 written as 4/4
  EXPECT_TRUE(CentredAt(borrowed, "4", 8, 12, '1')) << desk.Text();
  EXPECT_TRUE(CentredAt(borrowed, "4", 10, 12, '1'));
  EXPECT_TRUE(CentredAt(borrowed, "3", 8, 20, '3'));
  EXPECT_TRUE(CentredAt(borrowed, "4", 10, 20, '3'));
  EXPECT_TRUE(desk.Shows("(That's how you borrow.)"));
  const auto& last = desk.Last();
  EXPECT_TRUE(CentredAt(last, "4", 8, 12, '3'));
  EXPECT_TRUE(StartsAt(last, "The denominator is 4.", 12, 6, '3'));
  // The finished answer, 1 over 4, stands in column 28 with its numerator two rows above its
  // denominator.
  EXPECT_TRUE(CentredAt(last, "4", 10, 28, '3'));
  EXPECT_TRUE(CentredAt(last, "1", 8, 28, '3'));
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

// The walkthrough asks for one entry here, the difference of the numerators, 4 − 3 = 1, so tried
// goes up by 1 and not by 2 as in Practice.
TEST(FractionsFromWholeNumbers, ExamplesWithHelpPraisesOrCorrectsTheDifference) {
  LessonDesk right("{space}" + Entry(1));
  ASSERT_EQ(right.Run(lessons::fromWholeFractions, [] { return FromWhole(kExamplesWithHelp, 3, 4); }), 0);
  EXPECT_EQ(right.Right(), 1);
  EXPECT_EQ(right.Tried(), 1);
  EXPECT_TRUE(right.Said("Wonderful!"));

  LessonDesk wrong("{space}" + Entry(2));
  ASSERT_EQ(wrong.Run(lessons::fromWholeFractions, [] { return FromWhole(kExamplesWithHelp, 3, 4); }), 0);
  EXPECT_EQ(wrong.Right(), 0);
  EXPECT_TRUE(StartsAt(wrong.Last(), "4 - 3 = 1", 16, 23, '2')) << wrong.Text();
  EXPECT_TRUE(StartsAt(wrong.Last(), "4 - 3 = 2", 16, 8, '3')) << "the wrong entry stays beside its correction";
  // The correct 1 is filled in where the demonstration puts it, but is looked for with '2' in
  // place of '3'.
  EXPECT_TRUE(CentredAt(wrong.Last(), "1", 8, 28, '2'));
  EXPECT_TRUE(wrong.Said("That's how we do it!"));
}

// 1 − 3/10 = 10/10 − 3/10 = 7/10. Practice takes the denominator before the numerator, hence 10
// and then 7.
TEST(FractionsFromWholeNumbers, TenthsFillTheAnswerBar) {
  LessonDesk desk(Entry(10) + Entry(7));
  ASSERT_EQ(desk.Run(lessons::fromWholeFractions, [] { return FromWhole(kPractice, 3, 10); }), 0) << desk.Text();
  EXPECT_EQ(desk.Right(), 2);
  EXPECT_TRUE(StartsAt(desk.Last(), "10", 7, 24, '3')) << desk.Text();
  EXPECT_TRUE(StartsAt(desk.Last(), "7", 5, 24, '3'));
  EXPECT_TRUE(desk.Said("That's the way!"));
}

// The right answer to 1 − 3/4 is 1/4, so 5 and 3 are both wrong. "y" takes the offer, and the
// space bar passes the borrowing stop of the demonstration that follows. Tried stays at 2 because
// watching adds nothing to it.
TEST(FractionsFromWholeNumbers, PracticeBothWrongShowsTheDemonstrationBelow) {
  LessonDesk desk(Entry(5) + Entry(3) + "y{space}");
  ASSERT_EQ(desk.Run(lessons::fromWholeFractions, [] { return FromWhole(kPractice, 3, 4); }), 0) << desk.Text();
  EXPECT_EQ(desk.Tried(), 2);
  EXPECT_EQ(desk.Right(), 0);
  // The entries are checked on the screen that makes the offer, where both wrong ones must still
  // be standing.
  const auto& asked = topics_test::ScreenShowing(desk.Screens(), " Shall I show you this one? Y/N ");
  EXPECT_TRUE(StartsAt(asked, "3", 5, 24, '2')) << desk.Text();
  EXPECT_TRUE(StartsAt(asked, "5", 7, 24, '2'));
  EXPECT_TRUE(desk.Shows("Change 1 to an improper"));
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

// 3 1/2 − 2/3 = 3 3/6 − 4/6. As 3 is less than 4, one is borrowed as 6/6: 2 9/6 − 4/6 = 2 5/6.
TEST(FractionsFromMixedNumbers, ThreeAndAHalfLessTwoThirdsBorrows) {
  LessonDesk desk("{space}{space}{space}{space}");
  ASSERT_EQ(desk.Run(lessons::fromWholeFractions, [] { return FromMixed(kDemonstration, 3, 1, 2, 2, 3); }), 0)
      << desk.Text();
  EXPECT_TRUE(desk.Shows("You will have to borrow."));
  const auto& last = desk.Last();
  EXPECT_TRUE(CentredAt(last, "2", 10, 8, '1')) << desk.Text();  // left of the crossed-out 3
  EXPECT_TRUE(CentredAt(last, "9", 8, 13, '1'));                 // above the crossed-out 3
  EXPECT_TRUE(CentredAt(last, "5", 9, 30));
  EXPECT_TRUE(CentredAt(last, "6", 11, 30, '3'));
  EXPECT_TRUE(CentredAt(last, "2", 10, 27, '3'));
  // The strokes through the whole number and the numerator, three pixels thick.
  EXPECT_GE(topics_test::StrokePixels(desk, 82, 78, 74, 86), 8 * 3);
  // Each stroke spans 8 from its second to its fourth argument, so three pixels of thickness give
  // at least 24.
  EXPECT_GE(topics_test::StrokePixels(desk, 108, 70, 92, 78), 8 * 3);
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

TEST(FractionsFromMixedNumbers, NoBorrowingWhenTheFirstNumeratorIsTheLarger) {
  // 2 3/4 − 1/3 = 2 9/12 − 4/12 = 2 5/12.
  LessonDesk desk("{space}{space}{space}");
  // One space bar fewer than in the borrowing demonstration, as there is no borrowing to stop for.
  ASSERT_EQ(desk.Run(lessons::fromWholeFractions, [] { return FromMixed(kDemonstration, 2, 3, 4, 1, 3); }), 0)
      << desk.Text();
  EXPECT_FALSE(desk.Shows("You will have to borrow."));
  EXPECT_TRUE(CentredAt(desk.Last(), "5", 9, 30)) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "12", 11, 30));
  EXPECT_TRUE(CentredAt(desk.Last(), "2", 10, 27));
  // The same place where the borrowing test finds the stroke through the whole number; here it
  // must be empty.
  EXPECT_EQ(topics_test::StrokePixels(desk, 82, 78, 74, 86), 0);
}

// The entries follow the walkthrough of 3 1/2 − 2/3: common denominator 6, new numerators 3 and 4,
// then 9 − 4 = 5 after borrowing, and the whole number 2. The two space bars in a row come between
// the last new numerator and the difference.
TEST(FractionsFromMixedNumbers, ExamplesWithHelpAllFiveRight) {
  LessonDesk desk(Entry(6) + "{space}" + Entry(3) + "{space}" + Entry(4) + "{space}{space}" + Entry(5) + "{space}" +
                  Entry(2));
  ASSERT_EQ(desk.Run(lessons::fromWholeFractions, [] { return FromMixed(kExamplesWithHelp, 3, 1, 2, 2, 3); }), 0)
      << desk.Text();
  EXPECT_EQ(desk.Tried(), 5);
  EXPECT_EQ(desk.Right(), 5);
  EXPECT_TRUE(desk.Said("Wonderful!"));
}

// The 3 is the whole number as it was before borrowing. No key follows it in the script, so the
// correction must end the problem without waiting.
TEST(FractionsFromMixedNumbers, AWrongWholeNumberIsToldAndClosesTheWalkthrough) {
  LessonDesk desk(Entry(6) + "{space}" + Entry(3) + "{space}" + Entry(4) + "{space}{space}" + Entry(5) + "{space}" +
                  Entry(3));
  ASSERT_EQ(desk.Run(lessons::fromWholeFractions, [] { return FromMixed(kExamplesWithHelp, 3, 1, 2, 2, 3); }), 0)
      << desk.Text();
  EXPECT_EQ(desk.Right(), 4);
  EXPECT_TRUE(StartsAt(desk.Last(), "The whole number is 2.", 16, 6, '2')) << desk.Text();
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

// Denominator, numerator, whole number (Fractions from Whole Numbers has no whole number).
TEST(Borrowing, PracticeTallies) {
  // A whole-number case uses only a1 and d1 and leaves the other numbers 0. The offered field says
  // whether the pupil is asked about being shown the problem, which in these cases happens exactly
  // when right is below tried.
  struct Case {
    const char* what;
    bool mixed;
    int w, a1, d1, a2, d2;  // 1 − a1/d1, or w a1/d1 − a2/d2
    std::string entries;
    bool offered;
    int tried, right;
  };
  // Worked answers: 1 − 3/4 = 1/4; 3 1/2 − 2/3 = 2 5/6; 1 1/2 − 2/3 = 9/6 − 4/6 = 5/6, where the
  // whole number 0 must still be entered; 4 5/6 − 1/3 = 4 3/6, where 3 over 6 counts as right
  // without reducing to 1/2.
  const Case cases[] = {
      {"whole, right", false, 0, 3, 4, 0, 0, Entry(4) + Entry(1), false, 2, 2},
      {"whole, wrong numerator", false, 0, 3, 4, 0, 0, Entry(4) + Entry(3), true, 2, 1},
      {"whole, both wrong", false, 0, 3, 4, 0, 0, Entry(99) + Entry(99), true, 2, 0},
      {"mixed, borrowing, right", true, 3, 1, 2, 2, 3, Entry(6) + Entry(5) + Entry(2), false, 3, 3},
      {"mixed, borrowing to a whole of 0", true, 1, 1, 2, 2, 3, Entry(6) + Entry(5) + Entry(0), false, 3, 3},
      {"mixed, left unreduced as it should be", true, 4, 5, 6, 1, 3, Entry(6) + Entry(3) + Entry(4), false, 3, 3},
      {"mixed, the whole number not borrowed from", true, 3, 1, 2, 2, 3, Entry(6) + Entry(5) + Entry(3), true, 3, 2},
      {"mixed, all wrong", true, 3, 1, 2, 2, 3, Entry(99) + Entry(99) + Entry(99), true, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The "n" is scripted only where the offer is expected.
    LessonDesk desk(c.entries + (c.offered ? "n" : ""));
    // A failed ASSERT leaves the whole test, so the cases after it do not run; the EXPECT checks
    // below let the loop go on.
    ASSERT_EQ(desk.Run(lessons::fromWholeFractions,
                       [&] {
                         return c.mixed ? FromMixed(kPractice, c.w, c.a1, c.d1, c.a2, c.d2)
                                        : FromWhole(kPractice, c.a1, c.d1);
                       }),
              0)
        << desk.Text();
    EXPECT_EQ(desk.Tried(), c.tried);
    EXPECT_EQ(desk.Right(), c.right);
    EXPECT_EQ(desk.Shows(" Shall I show you this one? Y/N "), c.offered);
    EXPECT_EQ(desk.Said("That's the way!"), !c.offered);
  }
}

// The right whole number is 2, so the 0 costs one of the three points. It is looked for with '3',
// unlike the wrong entries of the whole-number topic, which show with '2' when the offer is made.
TEST(FractionsFromMixedNumbers, AWrongWholeNumberOfZeroIsNotRedrawn) {
  LessonDesk desk(Entry(6) + Entry(5) + Entry(0) + "n");
  ASSERT_EQ(desk.Run(lessons::fromWholeFractions, [] { return FromMixed(kPractice, 3, 1, 2, 2, 3); }), 0);
  EXPECT_EQ(desk.Right(), 2);
  const auto& asked = topics_test::ScreenShowing(desk.Screens(), " Shall I show you this one? Y/N ");
  EXPECT_TRUE(StartsAt(asked, "0", 6, 27, '3')) << desk.Text();
}

}  // namespace
