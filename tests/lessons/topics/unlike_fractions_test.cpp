// Adding and subtracting unlike fractions: the worked examples on a lesson
// screen, the Practice tallies, and whole lessons through the runner.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "lesson_desk.h"
#include "lesson_runs.h"
#include "lessons/engine/arithmetic.h"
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

// The answers of u/d1 ± v/d2.
struct Unlike {
  int u, d1, v, d2;
  bool subtracting;
  // These are worked out by the constructor: c1 and c2 are the numerators over the LCD, combined
  // is their sum or difference, and rn over rd is the answer after dividing by g. For 5/6 - 1/2
  // they are lcd 6, c1 5, c2 3, combined 2, g 2 and 1/3.
  int lcd = 0, c1 = 0, c2 = 0, combined = 0, g = 0, rn = 0, rd = 0;
  Unlike(int u_, int d1_, int v_, int d2_, bool subtracting_)
      : u(u_), d1(d1_), v(v_), d2(d2_), subtracting(subtracting_) {
    // Lcm hands its result back through a 16-bit third argument, so it needs a local of that type
    // before the value goes into the int member.
    std::int16_t l;
    lessons::Lcm(static_cast<std::int16_t>(d1), static_cast<std::int16_t>(d2), l);
    lcd = l;
    // Dividing first is exact, because the LCD is a multiple of each denominator: 6 / 2 * 1 = 3.
    c1 = lcd / d1 * u;
    c2 = lcd / d2 * v;
    combined = subtracting ? c1 - c2 : c1 + c2;
    g = lessons::Gcd(static_cast<std::int16_t>(combined), static_cast<std::int16_t>(lcd));
    rn = combined / g;
    rd = lcd / g;
  }
  // Row 5 of the screen gives the two numerators and row 7 the two denominators. Both rows must
  // hold two numbers, or at() throws; the search in UnlikeLessons::Problem checks the sizes before
  // it builds one of these.
  explicit Unlike(const topics_test::FirstProblem& p, bool subtracting_)
      : Unlike(p.row5.at(0), p.row7.at(0), p.row5.at(1), p.row7.at(1), subtracting_) {}

  // The unlike topics run on the modules for like fractions; what makes them unlike is the Topic
  // that Present passes along.
  lessons::LessonModule& Module() const {
    return subtracting ? lessons::subtractLikeFractions : lessons::addLikeFractions;
  }
  // Returns the presentation as a function for the desk to run later. The problem and mode are
  // copied into it because they are locals here, while the topic and module are referred to, being
  // objects that outlive this call.
  std::function<int()> Present(LessonMode mode) const {
    const lessons::Topic& topic = subtracting ? topics::subtractingUnlikeFractions : topics::addingUnlikeFractions;
    const lessons::Problem problem = MakeProblem(0, u, d1, 0, v, d2);
    lessons::LessonModule& module = Module();
    return [=, &topic, &module] { return lessons::PresentProblem(module, topic, problem, mode); };
  }
  // Examples with Help: the LCD, the two numerators and the combined one,
  // each followed by the walkthrough's waits; off by one when wrong.
  std::string Walkthrough(bool right) const {
    // For 1/2 + 1/3 the right entries are 6, 3, 2 and 5, and the wrong ones 7, 4, 3 and 6. Only a
    // wrong last entry is followed by one more space bar, so the two scripts differ in length as
    // well as in numbers.
    const int off = right ? 0 : 1;
    return Entry(lcd + off) + "{space}" + Entry(c1 + off) + "{space}" + Entry(c2 + off) + "{space}" +
           Entry(combined + off) + (right ? "" : "{space}");
  }
};

TEST(AddingUnlikeFractions, HalfAndThirdPraisesEveryStepButTheSum) {
  const Unlike p(1, 2, 1, 3, false);
  LessonDesk desk(p.Walkthrough(true));
  ASSERT_EQ(desk.Run(p.Module(), p.Present(kExamplesWithHelp)), 0) << desk.Text();
  // The four entries, namely the LCD, both numerators and the combined one, each count as one try.
  EXPECT_EQ(desk.Right(), 4);
  EXPECT_EQ(desk.Tried(), 4);
  EXPECT_TRUE(desk.Said("Nice work!"));
  EXPECT_TRUE(desk.Said("Nice going!"));
  // 5/6 needs no reducing: the sum stands over the LCD.
  EXPECT_TRUE(CentredAt(desk.Last(), "5", 9, 31, '3')) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "6", 11, 31, '3'));
}

TEST(AddingUnlikeFractions, SixthAndThirdIsReducedToAHalf) {
  const Unlike p(1, 6, 1, 3, false);
  // 1/6 + 1/3 is 1 + 2 = 3 over 6. The test is about reducing, so it stops at once if the problem
  // no longer has a common divisor.
  ASSERT_EQ(p.g, 3);
  LessonDesk desk("{space}{space}{space}");
  ASSERT_EQ(desk.Run(p.Module(), p.Present(kDemonstration)), 0) << desk.Text();
  // A demonstration takes space bars but no answers, so neither tally moves.
  EXPECT_EQ(desk.Right(), 0);
  EXPECT_EQ(desk.Tried(), 0);
  EXPECT_TRUE(CentredAt(desk.Last(), "1", 9, 31, '1')) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "2", 11, 31, '1'));
  EXPECT_TRUE(desk.Said("That's the way!"));
}

TEST(UnlikeFractions, AWrongLcdIsWrittenUnderAllThreeBarsAndCorrected) {
  for (bool subtracting : {false, true}) {
    SCOPED_TRACE(subtracting ? "subtracting" : "adding");
    // Both problems have an LCD of 6, so the same digit is looked for whichever way the loop goes.
    // The pupil's first entry is 7.
    const Unlike p = subtracting ? Unlike(5, 6, 1, 2, true) : Unlike(1, 6, 1, 3, false);
    LessonDesk desk(p.Walkthrough(false));
    ASSERT_EQ(desk.Run(p.Module(), p.Present(kExamplesWithHelp)), 0) << desk.Text();
    EXPECT_EQ(desk.Right(), 0);
    // Correcting an answer does not count as another try: four wrong entries leave the tally at 4.
    EXPECT_EQ(desk.Tried(), 4);
    // The first wait comes straight after the LCD entry, before the numerators are asked for, so
    // this screen shows the corrected denominators on their own.
    const auto& atDenominators = topics_test::FirstScreenShowing(desk.Screens(), "SPACEBAR to continue");
    for (float column : {15.0f, 23.0f, 31.0f})
      EXPECT_TRUE(CentredAt(atDenominators, "6", 11, column, '2')) << column << desk.Text();
    // Addition corrects in style 2 centred on column 20, subtraction at column 6 in style 3.
    if (subtracting)
      EXPECT_TRUE(StartsAt(atDenominators, "6 is the LCD.", 15, 8, '3'));
    else
      EXPECT_TRUE(CentredAt(atDenominators, "  6 is the LCD.", 15, 20, '2'))
          << test_support::ScreenText(atDenominators);
    // The closing words come even after four wrong answers, whereas the praise for a right
    // combined numerator must stay away.
    EXPECT_TRUE(desk.Said("That's the way!"));
    EXPECT_FALSE(desk.Said("Nice going!"));
  }
}

TEST(SubtractingUnlikeFractions, HalfLessAThirdShowsEveryWorkedLine) {
  const Unlike p(1, 2, 1, 3, true);
  LessonDesk desk("{space}{space}{space}");
  ASSERT_EQ(desk.Run(p.Module(), p.Present(kDemonstration)), 0) << desk.Text();
  const auto& atSecond = desk.Screens().at(2);  // the third wait: after the second numerator
  EXPECT_TRUE(CentredAt(atSecond, "(6 ÷ 2) × 1 = 3", 15, 20, '3')) << desk.Text();
  EXPECT_TRUE(CentredAt(atSecond, "(6 ÷ 3) × 1 = 2", 17, 20, '3'));
  EXPECT_TRUE(desk.Shows("3 - 2 = 1"));
  // 1/6 is already in lowest terms, so the reducing step must be passed over altogether.
  EXPECT_FALSE(desk.Shows("Reduce to lowest terms."));
  EXPECT_TRUE(desk.Said("That's the way!"));
  EXPECT_TRUE(CentredAt(desk.Last(), "1", 9, 31));
}

// From the last space bar to the end of a Demonstration: the combining text,
// the numerators marked, the worked line and the closing words, with only the
// described waits between. A wait of s seconds runs s × 18 ticks and on to
// the next tick: subtracting waits 2, 1.5 and 1.5 seconds (37 + 28 + 28
// tick boundaries), adding 0.5, 1.5 and 1.5 (10 + 28 + 28).
TEST(UnlikeFractions, TheCombinedNumeratorIsWorkedAfterTheDescribedWaitsOnly) {
  struct Case {
    Unlike problem;
    double boundaries;
  };
  // The totals are the sums of the waits given above: 37 + 28 + 28 = 93 and 10 + 28 + 28 = 66.
  const Case cases[] = {{{1, 2, 1, 3, true}, 93}, {{1, 2, 1, 3, false}, 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem.subtracting ? "subtracting" : "adding");
    LessonDesk desk("{space}{space}{space}");
    ASSERT_EQ(desk.Run(c.problem.Module(), c.problem.Present(kDemonstration)), 0) << desk.Text();
    // One reading for each of the three space bars and one for the end of the run; the last two
    // enclose the stretch being timed.
    ASSERT_EQ(desk.Ticks().size(), 4u);
    // Rounding both readings down counts the tick boundaries crossed between them, wherever within
    // a tick the key fell: from 10.9 to 103.1 is 93. An extra wait anywhere in that stretch would
    // raise the count.
    EXPECT_EQ(std::floor(desk.Ticks()[3]) - std::floor(desk.Ticks()[2]), c.boundaries)
        << desk.Ticks()[2] << " to " << desk.Ticks()[3];
  }
}

TEST(SubtractingUnlikeFractions, FiveSixthsLessAHalfPraisesTheDifferenceAndReduces) {
  const Unlike p(5, 6, 1, 2, true);
  // 5/6 - 1/2 is 5 - 3 = 2 over 6, and dividing by 2 gives the 1/3 looked for at the end.
  ASSERT_EQ(p.g, 2);
  LessonDesk desk(p.Walkthrough(true));
  ASSERT_EQ(desk.Run(p.Module(), p.Present(kExamplesWithHelp)), 0) << desk.Text();
  EXPECT_EQ(desk.Right(), 4);
  EXPECT_EQ(desk.Tried(), 4);
  EXPECT_TRUE(desk.Said("Nice going!"));
  EXPECT_TRUE(CentredAt(desk.Last(), "1", 9, 31, '1')) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "3", 11, 31, '1'));
}

// Denominator first, then numerator; 99 is never an answer.
TEST(UnlikeFractions, PracticeTallies) {
  struct Case {
    const char* what;
    Unlike problem;
    // The tallies follow from each entry alone. A reduced right number counts one try and one
    // right, a wrong one counts one try, and an unreduced one counts two tries and one right. So 6
    // and 3 for 1/2 give 4 tried and 2 right, while 99 and 3 give 3 and 1.
    int denominator, numerator;
    // The offer is made unless both entries are reduced or both are unreduced. 6 under 1 for 1/2
    // mixes the two forms, so it is offered although neither number is wrong by itself.
    bool offered;  // the pupil is offered the demonstration (and says no)
    int tried, right;
    // Null where no particular words are expected; nothing is then checked about speech.
    const char* said;
  };
  const Unlike half{1, 2, 1, 3, false}, sixth{1, 6, 1, 3, false};      // 5/6; 3/6 = 1/2
  const Unlike third{1, 2, 1, 3, true}, fiveSixths{5, 6, 1, 2, true};  // 1/6; 2/6 = 1/3
  const Case cases[] = {
      {"adding, nothing to reduce, right", half, 6, 5, false, 2, 2, "That's the way!"},
      {"adding, nothing to reduce, one wrong", half, 6, 99, true, 2, 1, nullptr},
      {"adding, nothing to reduce, both wrong", half, 99, 99, true, 2, 0, nullptr},
      {"adding, reduced", sixth, 2, 1, false, 2, 2, "That's the way!"},
      {"adding, unreduced", sixth, 6, 3, false, 4, 2, "You forgot to reduce."},
      {"adding, unreduced denominator", sixth, 6, 1, true, 3, 2, nullptr},
      {"adding, one wrong, one reduced", sixth, 2, 99, true, 2, 1, nullptr},
      {"adding, one wrong, one unreduced", sixth, 99, 3, true, 3, 1, nullptr},
      {"adding, both wrong", sixth, 99, 99, true, 2, 0, nullptr},
      {"subtracting, nothing to reduce, right", third, 6, 1, false, 2, 2, "That's the way!"},
      {"subtracting, nothing to reduce, one wrong", third, 99, 1, true, 2, 1, nullptr},
      {"subtracting, reduced", fiveSixths, 3, 1, false, 2, 2, "That's the way!"},
      {"subtracting, unreduced", fiveSixths, 6, 2, false, 4, 2, "You forgot to reduce."},
      {"subtracting, unreduced numerator", fiveSixths, 3, 2, true, 3, 2, nullptr},
      {"subtracting, one wrong, one unreduced", fiveSixths, 6, 99, true, 3, 1, nullptr},
      {"subtracting, both wrong", fiveSixths, 99, 99, true, 2, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The n is typed only where the question is expected, so the script holds just the keys the
    // run should ask for.
    LessonDesk desk(Entry(c.denominator) + Entry(c.numerator) + (c.offered ? "n" : ""));
    ASSERT_EQ(desk.Run(c.problem.Module(), c.problem.Present(kPractice)), 0) << desk.Text();
    EXPECT_EQ(desk.Tried(), c.tried);
    EXPECT_EQ(desk.Right(), c.right);
    // Comparing with the flag also checks that the question is absent when it should be.
    EXPECT_EQ(desk.Shows(" Shall I show you this one? Y/N "), c.offered);
    if (c.said) {
      EXPECT_TRUE(desk.Said(c.said)) << desk.Text();
    }
    // The null test has to come first, since a std::string cannot be made from a null pointer. The
    // divisor shown is 3 for 3/6 and 2 for 2/6.
    if (c.said && std::string(c.said) == "You forgot to reduce.") {
      EXPECT_TRUE(desk.Shows("Divide by " + std::to_string(c.problem.g) + "."));
    }
  }
}

TEST(UnlikeFractions, PracticeMarksAWrongEntryOfItsOwnButNotAZero) {
  // The answer is 5/6, so the 0 under the bar and the 4 above it are both wrong. Only the 4 should
  // change to style 2.
  const Unlike p(1, 2, 1, 3, false);
  LessonDesk desk(Entry(0) + Entry(4) + "n");
  ASSERT_EQ(desk.Run(p.Module(), p.Present(kPractice)), 0) << desk.Text();
  EXPECT_EQ(desk.Right(), 0);
  const auto& asked = topics_test::ScreenShowing(desk.Screens(), " Shall I show you this one? Y/N ");
  EXPECT_TRUE(StartsAt(asked, "4", 5, 30, '2')) << desk.Text();
  EXPECT_TRUE(StartsAt(asked, "0", 7, 30, '3'));  // as typed
}

// Whole lessons from the main menu: the runner's key script and clock.
class UnlikeLessons : public ::testing::TestWithParam<bool> {
 protected:
  bool Subtracting() const { return GetParam(); }
  topics_test::TopicPlace Topic() const {
    return Subtracting() ? topics_test::kSubtractingUnlike : topics_test::kAddingUnlike;
  }
  // Looks for a start whose first drawn problem meets the condition, and keeps it in problem_ so
  // that Run replays the same draw. Call it before Run and with the same mode. Without a
  // condition, any problem with two numbers in each row will do.
  Unlike Problem(char mode, const std::function<bool(const Unlike&)>& accept = nullptr) {
    const bool subtracting = Subtracting();
    problem_ = topics_test::FindFirstProblem(Topic(), mode, [&](const topics_test::FirstProblem& p) {
      return p.row5.size() == 2 && p.row7.size() == 2 && (!accept || accept(Unlike(p, subtracting)));
    });
    EXPECT_FALSE(problem_.start.empty()) << "no such problem drawn";
    return problem_.start.empty() ? Unlike(1, 2, 1, 3, subtracting) : Unlike(problem_, subtracting);
  }
  // Starts from the point that Problem stored, so the keys worked out from its answers fit the
  // first problem drawn.
  topics_test::LessonRun Run(char mode, const std::string& keys) {
    return topics_test::RunLesson(Topic(), mode, problem_.start, keys);
  }
  topics_test::FirstProblem problem_;
};

TEST_P(UnlikeLessons, DemonstrationRunsToItsEndOnTheSpaceBar) {
  const Unlike p = Problem('A');
  // Three space bars carry the first example to its end, and Esc leaves the lesson at the prompt
  // for the next one.
  const topics_test::LessonRun run = Run('A', "{space}{space}{space}{esc}");
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Said("That's the way!"));
  const auto& done = topics_test::ScreenShowing(run.screens, topics_test::kNextExample);
  EXPECT_TRUE(CentredAt(done, std::to_string(p.rn), 9, 31)) << run.Text();
  EXPECT_TRUE(CentredAt(done, std::to_string(p.rd), 11, 31));
  EXPECT_TRUE(run.Shows("Now that you've seen the"));
}

TEST_P(UnlikeLessons, ExamplesWithHelpRightAtEveryStep) {
  const Unlike p = Problem('B');
  // Esc comes after a single problem, so the verdict rests on its four entries: 4 right of 4 is
  // 100%.
  const topics_test::LessonRun run = Run('B', p.Walkthrough(true) + "{esc}");
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Said("Nice work!"));
  EXPECT_TRUE(run.Said("Nice going!"));
  EXPECT_TRUE(run.Shows("Congratulations!"));
  EXPECT_TRUE(run.Shows("Ann, your score of 100%,")) << run.Text();
}

TEST_P(UnlikeLessons, ExamplesWithHelpWrongAtEveryStep) {
  const Unlike p = Problem('B');
  const topics_test::LessonRun run = Run('B', p.Walkthrough(false) + "{esc}");
  EXPECT_EQ(run.run.status, 3) << run.Text();
  const std::string c1 = std::to_string(p.c1), c2 = std::to_string(p.c2), combined = std::to_string(p.combined);
  // Subtraction spaces out its worked line and addition does not: "3 - 2 = 1" but "3+2=5".
  const std::string corrected = Subtracting() ? c1 + " - " + c2 + " = " + combined : c1 + "+" + c2 + "=" + combined;
  EXPECT_TRUE(run.Shows(corrected)) << run.Text();
  EXPECT_TRUE(run.Said("That's the way!"));
  EXPECT_TRUE(run.Shows("Nice try!"));
  // With nothing right the verdict speaks of a performance and names no percentage.
  EXPECT_TRUE(run.Shows("Your performance, Ann,"));
}

TEST_P(UnlikeLessons, PracticeRight) {
  const Unlike p = Problem('C');
  // The denominator is typed first, and both numbers are already reduced, so they count as two
  // tries and two right.
  const topics_test::LessonRun run = Run('C', Entry(p.rd) + Entry(p.rn) + "{esc}");
  EXPECT_TRUE(run.Said("That's the way!")) << run.Text();
  EXPECT_EQ(run.Tried(Topic()), 2);
  EXPECT_EQ(run.Correct(Topic()), 2);
  const auto& verdict = topics_test::ScreenShowing(run.screens, "Congratulations!");
  const char* next = Subtracting() ? "Fractions from Whole Numbers" : "Carrying Like Fractions";
  EXPECT_TRUE(CentredAt(verdict, next, 22, 20, '1')) << test_support::ScreenText(verdict);
}

TEST_P(UnlikeLessons, DemonstrationRunsAllTenExamples) {
  // Called only to set the start that Run uses; a demonstration needs no answers.
  Problem('A');
  std::string keys;
  // Three space bars go through an example and a fourth moves on from it, 40 in all. No Esc
  // follows, so the closing text has to come from the lesson running out by itself.
  for (int i = 0; i < 10; ++i) keys += "{space}{space}{space}{space}";
  const topics_test::LessonRun run = Run('A', keys);
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Shows("Example 10"));
  EXPECT_TRUE(run.Shows("SPACEBAR to continue"));
  EXPECT_TRUE(run.Shows("Now that you've seen the")) << run.Text();
}

TEST_P(UnlikeLessons, PracticeWrongShowsHowItIsDone) {
  Problem('C');
  // Two wrong entries bring the question, y accepts it, and the three space bars are the waits of
  // the demonstration that follows.
  const topics_test::LessonRun run = Run('C', Entry(99) + Entry(99) + "y{space}{space}{space}{esc}");
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Shows(" Shall I show you this one? Y/N "));
  EXPECT_TRUE(run.Shows("Find the LCD."));
  EXPECT_TRUE(run.Said("That's the way!"));
  // The demonstration adds nothing to the tallies: two tries, none right, as after the entries
  // themselves.
  EXPECT_EQ(run.Tried(Topic()), 2);
  EXPECT_EQ(run.Correct(Topic()), 0);
  EXPECT_TRUE(run.Shows("Nice try!"));
}

TEST_P(UnlikeLessons, PracticeUnreduced) {
  // Only a problem with a common divisor can be left unreduced; otherwise these same entries would
  // simply be the right answer.
  const Unlike p = Problem('C', [](const Unlike& u) { return u.g > 1; });
  const topics_test::LessonRun run = Run('C', Entry(p.lcd) + Entry(p.combined) + "{esc}");
  EXPECT_TRUE(run.Said("You forgot to reduce.")) << run.Text();
  EXPECT_TRUE(run.Shows("Divide by " + std::to_string(p.g) + "."));
  EXPECT_FALSE(run.Shows(" Shall I show you this one? Y/N "));
  // Both entries are right but unreduced, and each counts as two tries with one right.
  EXPECT_EQ(run.Tried(Topic()), 4);
  EXPECT_EQ(run.Correct(Topic()), 2);
}

// Bool() runs every test of the class twice, with false for addition and true for subtraction.
INSTANTIATE_TEST_SUITE_P(AddingAndSubtracting, UnlikeLessons, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Puts the operation in the test's name in place of a bare parameter
                           // index.
                           return info.param ? "Subtracting" : "Adding";
                         });

}  // namespace
