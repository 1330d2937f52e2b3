// Adding and subtracting mixed numbers on a lesson screen, with the sum's
// fraction carried and shown in lowest terms on every path, and the Practice
// tallies.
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
using topics_test::StrokePixels;

using lessons::kDemonstration;
using lessons::kExamplesWithHelp;
using lessons::kPractice;
using lessons::LessonMode;
using topics_test::MakeProblem;

// Two mixed numbers, each as whole, numerator, denominator: {5, 1, 2, 2, 2, 3} is 5 1/2 and 2 2/3.
struct Mixed {
  int w1, a1, d1, w2, a2, d2;
};

// Presents one chosen problem directly, without menus or a drawn problem. The result goes back
// through the lambda to the desk, and the tests expect 0 from its Run.
int AddMixed(LessonMode mode, const Mixed& m) {
  return lessons::PresentProblem(lessons::mixedNumerals, topics::addingMixedNumbers,
                                 MakeProblem(m.w1, m.a1, m.d1, m.w2, m.a2, m.d2), mode);
}
// The same call with the subtracting topic; the first number is the one taken from.
int SubtractMixed(LessonMode mode, const Mixed& m) {
  return lessons::PresentProblem(lessons::mixedNumerals, topics::subtractingMixedNumbers,
                                 MakeProblem(m.w1, m.a1, m.d1, m.w2, m.a2, m.d2), mode);
}

// The carried 1/6 is already in lowest terms, so this problem passes through carrying without any
// reducing.
constexpr Mixed kTwoHalfAndThreeTwoThirds{2, 1, 2, 3, 2, 3};  // 5 7/6 = 6 1/6
// The carried 2/6 still has a common factor of 2, so this problem exercises reducing as well.
constexpr Mixed kOneHalfAndTwoFiveSixths{1, 1, 2, 2, 5, 6};   // 3 8/6 = 4 2/6 = 4 1/3

// Where the stroke through the LCD of the working line runs.
int LcdStroke(const LessonDesk& desk) { return StrokePixels(desk, 246, 86, 230, 94); }

TEST(AddingMixedNumbers, DemonstrationConvertsBothFractionsAndCarriesOne) {
  // One blank for each of the five waits of an adding demonstration.
  LessonDesk desk("{space}{space}{space}{space}{space}");
  ASSERT_EQ(desk.Run(lessons::mixedNumerals, [] { return AddMixed(kDemonstration, kTwoHalfAndThreeTwoThirds); }), 0)
      << desk.Text();
  EXPECT_TRUE(desk.Shows("(6 ÷ 2) × 1 = 3")) << desk.Text();
  EXPECT_TRUE(desk.Shows("(6 ÷ 3) × 2 = 4"));
  const auto& last = desk.Last();
  EXPECT_TRUE(CentredAt(last, "1", 8, 30, '1')) << desk.Text();  // above the crossed-out 7
  EXPECT_TRUE(CentredAt(last, "6", 10, 26, '1'));                // left of the crossed-out 5
  // The new numbers may cover a little of their strokes.
  EXPECT_GE(StrokePixels(desk, 218, 78, 210, 86), 16);
  EXPECT_GE(StrokePixels(desk, 246, 70, 230, 78), 16);
  // The LCD is struck out only when the carried fraction is reduced, and 1/6 cannot be.
  EXPECT_EQ(LcdStroke(desk), 0);  // sixths stay sixths
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

TEST(AddingMixedNumbers, ExamplesWithHelpAllEightRight) {
  // The eight entries are the LCD 6, the numerators 3 and 4, their sum 7, the wholes' sum 5, then
  // the final numerator 1, denominator 6 and whole number 6. The last three have no blank between
  // them.
  LessonDesk desk(Entry(6) + "{space}" + Entry(3) + "{space}" + Entry(4) + "{space}" + Entry(7) + "{space}" + Entry(5) +
                  "{space}" + Entry(1) + Entry(6) + Entry(6));
  ASSERT_EQ(desk.Run(lessons::mixedNumerals, [] { return AddMixed(kExamplesWithHelp, kTwoHalfAndThreeTwoThirds); }), 0)
      << desk.Text();
  EXPECT_EQ(desk.Tried(), 8);
  EXPECT_EQ(desk.Right(), 8);
  EXPECT_TRUE(desk.Said("That's the way!"));
  EXPECT_TRUE(desk.Said("Wonderful!"));
  // The answer written into the problem line.
  EXPECT_TRUE(CentredAt(desk.Last(), "1", 5, 30, '3')) << desk.Text();
  // The problem line keeps numerators on row 5, whole numbers on row 6 and denominators on row 7,
  // so these checks read the answer 6 1/6.
  EXPECT_TRUE(CentredAt(desk.Last(), "6", 7, 30, '3'));
  EXPECT_TRUE(CentredAt(desk.Last(), "6", 6, 27, '3'));
}

TEST(MixedNumerals, ExamplesWithHelpCorrectsTheLcdAndTheNumerators) {
  // Both topics share the steps up to the two numerators, so one loop checks their corrections and
  // only the later entries differ.
  for (bool adding : {true, false}) {
    SCOPED_TRACE(adding ? "adding" : "subtracting");
    // 2 1/2 + 3 2/3 and 5 1/2 − 2 2/3: both over sixths, 3 and 4; every entry one too many.
    const std::string keys = Entry(7) + "{space}" + Entry(4) + "{space}" + Entry(5) + "{space}" +
                             (adding ? Entry(8) + "{space}" + Entry(6) + "{space}" + Entry(2) + Entry(7) + Entry(7)
                                     : "{space}" + Entry(6) + "{space}" + Entry(3));
    // The right entries would be 6, 3, 4, then 7, 5, 1, 6, 6 for adding, or 5 and 2 for
    // subtracting. The subtracting keys have one more blank, for the borrowing step.
    LessonDesk desk(keys);
    ASSERT_EQ(desk.Run(lessons::mixedNumerals,
                       [&] {
                         return adding ? AddMixed(kExamplesWithHelp, kTwoHalfAndThreeTwoThirds)
                                       : SubtractMixed(kExamplesWithHelp, {5, 1, 2, 2, 2, 3});
                       }),
              0)
        << desk.Text();
    EXPECT_EQ(desk.Right(), 0);
    // Adding asks three more than subtracting: the plain sum of the wholes is followed by the
    // carried answer's numerator, denominator and whole number.
    EXPECT_EQ(desk.Tried(), adding ? 8 : 5);
    const auto& screens = desk.Screens();
    // Each correction is looked up on the last screen that has it, since a later step may have
    // replaced it by the end. If none has it, the first screen comes back and the check fails
    // there.
    EXPECT_TRUE(CentredAt(topics_test::ScreenShowing(screens, "6 is the LCD."), "6 is the LCD.", 14, 28, '2'));
    // The 9 is the converted 3 with the borrowed 6/6 added, so a correction of 3 - 4 would mean
    // that borrowing was passed over.
    for (const char* correction : {"(6÷2)×1=3", "(6÷3)×2=4", adding ? "3 + 4 = 7" : "9 - 4 = 5"})
      EXPECT_TRUE(CentredAt(topics_test::ScreenShowing(screens, correction), correction, 16, 28, '2'))
          << correction << desk.Text();
    EXPECT_TRUE(desk.Said("That's how we do it!"));
  }
}

TEST(AddingMixedNumbers, AWrongWholeNumberSumIsToldAndClosesTheWalkthrough) {
  // The fifth entry is 4 where 2 + 3 makes 5; everything else is right, including the final 6.
  LessonDesk desk(Entry(6) + "{space}" + Entry(3) + "{space}" + Entry(4) + "{space}" + Entry(7) + "{space}" + Entry(4) +
                  "{space}" + Entry(1) + Entry(6) + Entry(6));
  ASSERT_EQ(desk.Run(lessons::mixedNumerals, [] { return AddMixed(kExamplesWithHelp, kTwoHalfAndThreeTwoThirds); }), 0)
      << desk.Text();
  // One slip costs one entry. It is enough to change the closing words, even though the last three
  // entries are right.
  EXPECT_EQ(desk.Right(), 7);
  EXPECT_TRUE(desk.Shows("The whole number is 5."));
  EXPECT_TRUE(desk.Said("That's how we do it!"));
  EXPECT_FALSE(desk.Said("Wonderful!"));
}

TEST(AddingMixedNumbers, DemonstrationReducesTheCarriedFractionCompletely) {
  // 1 1/2 + 2 5/6 = 3 8/6 = 4 2/6 = 4 1/3: the sixths are crossed out and thirds written below.
  LessonDesk desk("{space}{space}{space}{space}{space}");
  ASSERT_EQ(desk.Run(lessons::mixedNumerals, [] { return AddMixed(kDemonstration, kOneHalfAndTwoFiveSixths); }), 0)
      << desk.Text();
  const auto& last = desk.Last();
  EXPECT_TRUE(CentredAt(last, "1", 8, 30, '1')) << desk.Text();
  // The reduced denominator is written on row 12, below the struck-out 6, and the numerator stands
  // on row 8 above the struck-out 8.
  EXPECT_TRUE(CentredAt(last, "3", 12, 30, '1'));
  EXPECT_TRUE(CentredAt(last, "4", 10, 26, '1'));
  EXPECT_GE(LcdStroke(desk), 16);
}

TEST(AddingMixedNumbers, ExamplesWithHelpAsksForLowestTermsAndWritesThemIntoTheProblem) {
  // The five right entries up to the carrying step: LCD 6, numerators 3 and 5, their sum 8, the
  // wholes' sum 3. Both desks below go on from here with their own last three.
  const std::string toSimplify =
      Entry(6) + "{space}" + Entry(3) + "{space}" + Entry(5) + "{space}" + Entry(8) + "{space}" + Entry(3) + "{space}";
  // 4 1/3 is typed as numerator 1, denominator 3, whole number 4.
  LessonDesk reduced(toSimplify + Entry(1) + Entry(3) + Entry(4));
  ASSERT_EQ(reduced.Run(lessons::mixedNumerals, [] { return AddMixed(kExamplesWithHelp, kOneHalfAndTwoFiveSixths); }),
            0)
      << reduced.Text();
  EXPECT_EQ(reduced.Right(), 8);
  EXPECT_TRUE(reduced.Said("That's the way!"));
  EXPECT_TRUE(CentredAt(reduced.Last(), "1", 5, 30, '3')) << reduced.Text();
  EXPECT_TRUE(CentredAt(reduced.Last(), "3", 7, 30, '3'));
  EXPECT_TRUE(CentredAt(reduced.Last(), "4", 6, 27, '3'));
  // The sixths became thirds, so the stroke through the LCD must be there when the pupil does the
  // reducing too.
  EXPECT_GE(LcdStroke(reduced), 16);

  // Unreduced entries are marked, and the answer shown is still in lowest terms.
  LessonDesk unreduced(toSimplify + Entry(2) + Entry(6) + Entry(4));
  ASSERT_EQ(unreduced.Run(lessons::mixedNumerals, [] { return AddMixed(kExamplesWithHelp, kOneHalfAndTwoFiveSixths); }),
            0)
      << unreduced.Text();
  // The five entries before and the whole number 4 count. The 2 and the 6 are both wrong here,
  // although Practice accepts the same 2/6 and only reminds the pupil to reduce.
  EXPECT_EQ(unreduced.Right(), 6);
  EXPECT_TRUE(StartsAt(unreduced.Last(), "2", 8, 29, '2')) << unreduced.Text();
  EXPECT_TRUE(StartsAt(unreduced.Last(), "6", 12, 29, '2'));
  // The typed entries stay marked in the working while the problem line gets 1/3, so both are on
  // the last screen together.
  EXPECT_TRUE(CentredAt(unreduced.Last(), "1", 5, 30, '3'));
  EXPECT_TRUE(CentredAt(unreduced.Last(), "3", 7, 30, '3'));
}

TEST(AddingMixedNumbers, PracticeWrongDenominatorOffersTheDemonstrationBelowTheProblem) {
  // Practice takes denominator, numerator, whole number. Only the 7 is wrong; y accepts the offer
  // and the five blanks run the demonstration.
  LessonDesk desk(Entry(7) + Entry(1) + Entry(6) + "y{space}{space}{space}{space}{space}");
  ASSERT_EQ(desk.Run(lessons::mixedNumerals, [] { return AddMixed(kPractice, kTwoHalfAndThreeTwoThirds); }), 0)
      << desk.Text();
  // The demonstration that follows adds nothing to the three entries.
  EXPECT_EQ(desk.Tried(), 3);
  EXPECT_EQ(desk.Right(), 2);
  // The marks are read from the screen with the question, because the demonstration goes on
  // changing the screen after it.
  const auto& asked = topics_test::ScreenShowing(desk.Screens(), " Shall I show you this one? Y/N ");
  EXPECT_TRUE(StartsAt(asked, "7", 7, 29, '2')) << desk.Text();
  // A right entry beside a wrong one keeps the ordinary style 3 of the problem line.
  EXPECT_TRUE(StartsAt(asked, "1", 5, 29, '3'));
  // The problem line stays while the demonstration runs below it.
  EXPECT_TRUE(CentredAt(desk.Last(), "2", 6, 10, '3')) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "3", 6, 18, '3'));
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

TEST(SubtractingMixedNumbers, FiveAndAHalfLessTwoAndTwoThirdsBorrows) {
  // Borrowing adds a wait: five blanks here, four when there is nothing to borrow.
  LessonDesk desk("{space}{space}{space}{space}{space}");
  ASSERT_EQ(desk.Run(lessons::mixedNumerals,
                     [] {
                       return SubtractMixed(kDemonstration, {5, 1, 2, 2, 2, 3});
                     }),
            0)
      << desk.Text();
  EXPECT_TRUE(desk.Shows("You will have to borrow."));
  const auto& last = desk.Last();
  EXPECT_TRUE(CentredAt(last, "4", 10, 8)) << desk.Text();  // left of the crossed-out 5
  // 5 1/2 is 5 3/6, and 3 is less than 4, so it becomes 4 9/6. Then 9 - 4 = 5 and 4 - 2 = 2, which
  // gives 2 5/6.
  EXPECT_TRUE(CentredAt(last, "9", 8, 13, '3'));            // above the crossed-out 3
  EXPECT_TRUE(CentredAt(last, "5", 9, 30, '3'));
  EXPECT_TRUE(CentredAt(last, "2", 10, 27, '1'));
  // First the stroke through the whole number 5, then the one through the numerator 3.
  EXPECT_GE(StrokePixels(desk, 82, 78, 74, 86), 8 * 3);
  EXPECT_GE(StrokePixels(desk, 108, 70, 92, 78), 8 * 3);
  EXPECT_TRUE(desk.Said("That's how we do it!"));
}

TEST(SubtractingMixedNumbers, NoBorrowingWhenTheFirstNumeratorIsTheLarger) {
  // 4 3/4 − 1 1/2 = 3 1/4.
  LessonDesk desk("{space}{space}{space}{space}");
  ASSERT_EQ(desk.Run(lessons::mixedNumerals,
                     [] {
                       return SubtractMixed(kDemonstration, {4, 3, 4, 1, 1, 2});
                     }),
            0)
      << desk.Text();
  // Over fourths the numerators are 3 and 2, so 3 - 2 = 1 and 4 - 1 = 3 without touching the first
  // whole number.
  EXPECT_FALSE(desk.Shows("You will have to borrow."));
  EXPECT_TRUE(CentredAt(desk.Last(), "1", 9, 30, '3')) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "3", 10, 27, '1'));
  // The same area that holds the stroke through the whole number when borrowing must be empty
  // here.
  EXPECT_EQ(StrokePixels(desk, 82, 78, 74, 86), 0);
}

TEST(SubtractingMixedNumbers, ExamplesWithHelpRightAndAWrongWholeNumber) {
  // The second of the two blanks together is for the borrowing step, which asks for no entry.
  const std::string toWholes =
      Entry(6) + "{space}" + Entry(3) + "{space}" + Entry(4) + "{space}{space}" + Entry(5) + "{space}";
  LessonDesk right(toWholes + Entry(2));
  ASSERT_EQ(right.Run(lessons::mixedNumerals,
                      [] {
                        return SubtractMixed(kExamplesWithHelp, {5, 1, 2, 2, 2, 3});
                      }),
            0)
      << right.Text();
  // LCD, two numerators, difference and whole number; borrowing itself is not counted.
  EXPECT_EQ(right.Tried(), 5);
  EXPECT_EQ(right.Right(), 5);
  EXPECT_TRUE(right.Said("Wonderful!"));

  // 3 is what 5 - 2 gives when the borrowed one is forgotten.
  LessonDesk wrong(toWholes + Entry(3));
  ASSERT_EQ(wrong.Run(lessons::mixedNumerals,
                      [] {
                        return SubtractMixed(kExamplesWithHelp, {5, 1, 2, 2, 2, 3});
                      }),
            0)
      << wrong.Text();
  EXPECT_EQ(wrong.Right(), 4);
  EXPECT_TRUE(StartsAt(wrong.Last(), "The whole number is 2.", 16, 6, '2')) << wrong.Text();
  EXPECT_TRUE(wrong.Said("That's how we do it!"));
}

TEST(SubtractingMixedNumbers, BorrowingFromTheOnlyWholeMoreLeavesAWholeNumberOfZero) {
  LessonDesk desk("{space}{space}{space}{space}{space}");
  ASSERT_EQ(desk.Run(lessons::mixedNumerals,
                     [] {
                       // 3 1/2 becomes 2 9/6, and 2 - 2 leaves 0. The zero must be written out and
                       // not left blank.
                       return SubtractMixed(kDemonstration, {3, 1, 2, 2, 2, 3});
                     }),
            0)
      << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "0", 10, 27, '1')) << desk.Text();
}

// Denominator, numerator, whole number; 99 is never an answer.
TEST(MixedNumerals, PracticeTallies) {
  // One Practice answer and how it must be judged. In each row right is 3 less the number of
  // letters in marked, the offer is made exactly when something is marked, and said is null
  // exactly then.
  struct Case {
    const char* what;
    bool adding;
    Mixed problem;
    int denominator, numerator, whole;
    // Whether the demonstration is offered; it also decides whether the keys need an n to decline
    // it.
    bool offered;
    const char* marked;  // the entries drawn again in style 2: d, n, w
    int right;
    // Null when there are no words to check.
    const char* said;
  };
  // The whole number is judged by itself, and the fraction may be reduced or not as long as its
  // two parts agree. After a denominator of 99 a numerator from either form, 1 or 2, still counts.
  const Case cases[] = {
      {"adding, right", true, kTwoHalfAndThreeTwoThirds, 6, 1, 6, false, "", 3, "That's the way!"},
      {"adding, the whole number not carried", true, kTwoHalfAndThreeTwoThirds, 6, 1, 5, true, "w", 2, nullptr},
      {"adding, all wrong", true, kTwoHalfAndThreeTwoThirds, 99, 99, 99, true, "dnw", 0, nullptr},
      {"adding, lowest terms", true, kOneHalfAndTwoFiveSixths, 3, 1, 4, false, "", 3, "That's the way!"},
      {"adding, unreduced", true, kOneHalfAndTwoFiveSixths, 6, 2, 4, false, "", 3, "You forgot to reduce."},
      {"adding, unreduced with a wrong whole number", true, kOneHalfAndTwoFiveSixths, 6, 2, 3, true, "w", 2, nullptr},
      // The denominator is judged as typed; the numerator must make the
      // same fraction with it (1/6 is not 2/6).
      {"adding, one part reduced and one not", true, kOneHalfAndTwoFiveSixths, 6, 1, 4, true, "n", 2, nullptr},
      {"adding, reduced denominator, unreduced numerator", true, kOneHalfAndTwoFiveSixths, 3, 2, 4, true, "n", 2,
       nullptr},
      {"adding, unreduced denominator, wrong numerator", true, kOneHalfAndTwoFiveSixths, 6, 5, 4, true, "n", 2,
       nullptr},
      {"adding, wrong denominator, unreduced numerator", true, kOneHalfAndTwoFiveSixths, 99, 2, 4, true, "d", 2,
       nullptr},
      {"adding, wrong denominator, reduced numerator", true, kOneHalfAndTwoFiveSixths, 99, 1, 4, true, "d", 2, nullptr},
      {"subtracting, borrowing, right", false, {5, 1, 2, 2, 2, 3}, 6, 5, 2, false, "", 3, "That's the way!"},
      {"subtracting, to a whole of 0", false, {3, 1, 2, 2, 2, 3}, 6, 5, 0, false, "", 3, "That's the way!"},
      {"subtracting, left unreduced as it should be",
       false,
       {3, 1, 2, 1, 5, 6},
       6,
       4,
       1,
       false,
       "",
       3,
       "That's the way!"},
      {"subtracting, not borrowed from", false, {5, 1, 2, 2, 2, 3}, 6, 5, 3, true, "w", 2, nullptr},
      {"subtracting, all wrong", false, {5, 1, 2, 2, 2, 3}, 99, 99, 99, true, "dnw", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The n is added only when the question is expected, because otherwise nothing would be
    // waiting for it.
    LessonDesk desk(Entry(c.denominator) + Entry(c.numerator) + Entry(c.whole) + (c.offered ? "n" : ""));
    ASSERT_EQ(desk.Run(lessons::mixedNumerals,
                       [&] { return c.adding ? AddMixed(kPractice, c.problem) : SubtractMixed(kPractice, c.problem); }),
              0)
        << desk.Text();
    EXPECT_EQ(desk.Tried(), 3);
    EXPECT_EQ(desk.Right(), c.right);
    // Comparing with the expected flag catches an offer that should not have been made as well as
    // a missing one.
    EXPECT_EQ(desk.Shows(" Shall I show you this one? Y/N "), c.offered);
    if (c.offered) {
      // What was counted wrong is marked, and only that.
      const auto& asked = topics_test::ScreenShowing(desk.Screens(), " Shall I show you this one? Y/N ");
      const std::string marked = c.marked;
      // Each comparison works both ways: a wrong entry must be in style 2, and a right one must
      // not be.
      EXPECT_EQ(StartsAt(asked, std::to_string(c.denominator), 7, 29, '2'), marked.find('d') != std::string::npos);
      EXPECT_EQ(StartsAt(asked, std::to_string(c.numerator), 5, 29, '2'), marked.find('n') != std::string::npos);
      // A whole number of two digits runs into the answer bar and cannot be read back.
      if (c.whole < 10) {
        EXPECT_EQ(StartsAt(asked, std::to_string(c.whole), 6, 27, '2'), marked.find('w') != std::string::npos)
            << desk.Text();
      }
    }
    if (c.said) {
      EXPECT_TRUE(desk.Said(c.said)) << desk.Text();
    }
  }
}

TEST(AddingMixedNumbers, PracticeUnreducedIsToldWhatToDivideBy) {
  LessonDesk desk(Entry(6) + Entry(2) + Entry(4));
  ASSERT_EQ(desk.Run(lessons::mixedNumerals, [] { return AddMixed(kPractice, kOneHalfAndTwoFiveSixths); }), 0);
  EXPECT_TRUE(desk.Said("You forgot to reduce."));
  // 2 is the greatest common divisor of the 2 and 6 typed, so one division reaches 1/3.
  EXPECT_TRUE(CentredAt(desk.Last(), "Divide by 2.", 19, 20, '2')) << desk.Text();
  EXPECT_FALSE(desk.Said("That's the way!"));
}

}  // namespace
