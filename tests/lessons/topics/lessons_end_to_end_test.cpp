// Carrying, borrowing and mixed numerals as a pupil meets them: from the main
// menu through the runner, the first problem read off the screen, then the
// pupil's keys in every mode. Each topic is one row of a table of scripts.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lesson_desk.h"
#include "lesson_runs.h"
#include "lessons/engine/arithmetic.h"

namespace {

using topics_test::Entry;
using topics_test::FirstProblem;
using topics_test::LessonRun;

// The engine works on 16-bit integers, so the narrowing is kept here and the scripts can stay in
// plain int. The numbers come off a lesson screen and are small.
int Gcd(int a, int b) { return lessons::Gcd(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)); }
// The engine's Lcm wants a third argument to write to; the tests use only the returned value.
int Lcm(int a, int b) {
  std::int16_t l;
  return lessons::Lcm(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), l);
}
// The keys for n waits in a row; zero gives an empty string.
std::string Spaces(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{space}";
  return keys;
}
// The pupil's number: right, or one off.
std::string Typed(int answer, bool right) { return Entry(right ? answer : answer + 1); }

// Everything a test needs of a first problem, whatever the topic.
struct Numbers {
  // A number the screen does not show keeps its 0. A topic with one fraction, such as FromWhole,
  // therefore has a2 and d2 of 0 and leaves the common denominator unset too.
  int a1 = 0, d1 = 0, a2 = 0, d2 = 0, w1 = 0, w2 = 0;
  // The least common denominator and both numerators converted to it. For 1/2 and 2/3 these are 6,
  // 3 and 4.
  int lcd = 0, c1 = 0, c2 = 0;
  bool borrowing = false;
  explicit Numbers(const FirstProblem& p) {
    if (p.row5.size() >= 1) a1 = p.row5[0];
    if (p.row5.size() >= 2) a2 = p.row5[1];
    if (p.row7.size() >= 1) d1 = p.row7[0];
    if (p.row7.size() >= 2) d2 = p.row7[1];
    if (p.row6.size() >= 1) w1 = p.row6[0];
    if (p.row6.size() >= 2) w2 = p.row6[1];
    // Both denominators must be there before anything is divided by them; with one missing, lcd,
    // c1 and c2 stay 0 and borrowing stays false.
    if (d1 > 0 && d2 > 0) {
      lcd = Lcm(d1, d2);
      // Dividing before multiplying is exact, because the LCD is a multiple of d1: 6 / 2 * 1 = 3.
      c1 = lcd / d1 * a1;
      c2 = lcd / d2 * a2;
      // Equal numerators do not borrow, since their difference is simply 0. The value is worked
      // out for adding topics as well, whose scripts ignore it.
      borrowing = c1 < c2;
    }
  }
};

// A topic's script: what its waits and entries are for a problem.
struct Script {
  // This also becomes the test's name through ScriptName, so it must be unique in the table and
  // hold only letters, digits or underscores, as GoogleTest demands.
  const char* name;
  topics_test::TopicPlace topic;
  // Problem takes numerators as a minimum and wholes as an exact count.
  std::size_t numerators, wholes;  // numbers read on rows 5 and 6
  // The blanks that carry one example to its end. They serve in mode A and again after the pupil
  // asks to be shown a problem missed in Practice.
  std::function<std::string(const Numbers&)> demonstration;
  std::function<std::string(const Numbers&, bool right)> walkthrough;
  std::function<std::string(const Numbers&, bool right)> practice;  // wrong: every entry 99
  // The expected count of entries tried, and also of entries correct when all are right.
  int practiceEntries;
  std::function<bool(const Numbers&)> reducible;  // empty: the topic has nothing to reduce
  // Keys for an answer of the right value that is not in lowest terms. It is called only for rows
  // that have a reducible test, so the others may leave it null.
  std::function<std::string(const Numbers&)> unreduced;
  // The tallies expected after the unreduced answer. They differ by topic: CarryingLike ends with
  // 5 tried and 3 right, AddingMixed with 3 and 3.
  int unreducedTried, unreducedRight;
  const char* walkthroughRight;  // the closing words of a walkthrough answered right
  const char* recommended;       // the verdict's last line after a passed Practice
  int demonstrationWaits;        // keys every example's walkthrough waits for; 0 when it varies
};

// Carrying like fractions: a/d + b/d = 1 r/d, the remainder reduced by g.
struct LikeCarry {
  // The order of these fields matters, because members are initialised as declared: r needs sum
  // and d, and g needs r and d. For 7/9 + 8/9 they are 15, 9, 6 and 3, which gives 1 2/3.
  int sum, d, r, g;
  explicit LikeCarry(const Numbers& n) : sum(n.a1 + n.a2), d(n.d1), r(sum - d), g(Gcd(r, d)) {}
};

// The rows fill Script by position, so a field added or moved there must be added or moved in
// every row here.
const Script kScripts[] = {
    {"CarryingLike", topics_test::kCarryingLike, 2, 0,
     [](const Numbers& n) {
       const LikeCarry c(n);
       // The second wait belongs to the reducing step, which comes only with a remainder that
       // shares a factor with the denominator: 7/9 + 8/9 leaves 6/9 and waits twice.
       return Spaces(c.r > 0 && c.g > 1 ? 2 : 1);
     },
     [](const Numbers& n, bool right) {
       const LikeCarry c(n);
       // For 7/9 + 8/9 the right entries are 15, 1, 6 and then 3, the number to divide by. Wrong
       // entries are 16, 2, 7 and 4, and after the first of them each needs a further blank that a
       // right entry does not.
       std::string keys = Typed(c.sum, right) + "{space}" + Typed(1, right) + (right ? "" : "{space}");
       // With no remainder the sum is exactly 1, and neither the remainder nor a divisor is asked
       // for.
       if (c.r > 0) keys += Typed(c.r, right) + (right ? "" : "{space}");
       if (c.r > 0 && c.g > 1) keys += Typed(c.g, right) + (right ? "" : "{space}");
       return keys;
     },
     [](const Numbers& n, bool right) {
       const LikeCarry c(n);
       // The order is whole number, denominator, numerator, here in lowest terms: 1, 3, 2 for 7/9
       // + 8/9. The unreduced script below types 1, 9, 6 instead.
       return right ? Entry(1) + Entry(c.d / c.g) + Entry(c.r / c.g) : Entry(99) + Entry(99) + Entry(99);
     },
     3, [](const Numbers& n) { return LikeCarry(n).g > 1; },
     [](const Numbers& n) {
       const LikeCarry c(n);
       return Entry(1) + Entry(c.d) + Entry(c.r);
     },
     5, 3, "Wonderful!", "Carrying Unlike Fractions", 0},
    {"CarryingUnlike", topics_test::kCarryingUnlike, 2, 0, [](const Numbers&) { return Spaces(4); },
     [](const Numbers& n, bool right) {
       const int sum = n.c1 + n.c2;
       // For 1/2 + 2/3 the entries are 6, 3, 4, 7, 1 and 1: the LCD, both converted numerators,
       // their sum, the whole number carried and the numerator left over.
       return Typed(n.lcd, right) + "{space}" + Typed(n.c1, right) + "{space}" + Typed(n.c2, right) + "{space}" +
              Typed(sum, right) + "{space}" + Typed(1, right) + "{space}" + Typed(sum - n.lcd, right);
     },
     [](const Numbers& n, bool right) {
       return right ? Entry(1) + Entry(n.lcd) + Entry(n.c1 + n.c2 - n.lcd) : Entry(99) + Entry(99) + Entry(99);
     },
     3, nullptr, nullptr, 0, 0, "Wonderful!", "Subtracting Like Fractions", 4},
    {"FromWhole", topics_test::kFromWhole, 1, 1, [](const Numbers&) { return Spaces(1); },
     [](const Numbers& n, bool right) { return "{space}" + Typed(n.d1 - n.a1, right); },
     [](const Numbers& n, bool right) { return right ? Entry(n.d1) + Entry(n.d1 - n.a1) : Entry(99) + Entry(99); }, 2,
     nullptr, nullptr, 0, 0, "Wonderful!", "Fractions from Mixed Numbers", 1},
    {"FromMixed", topics_test::kFromMixed, 2, 1, [](const Numbers& n) { return Spaces(n.borrowing ? 4 : 3); },
     [](const Numbers& n, bool right) {
       // Borrowing takes one from the whole number and adds it to the first numerator as lcd more
       // parts. 5 1/2 - 3/4 becomes 4 6/4 - 3/4, so whole is 4 and difference is 6 - 3 = 3.
       const int whole = n.borrowing ? n.w1 - 1 : n.w1;
       const int difference = (n.borrowing ? n.c1 + n.lcd : n.c1) - n.c2;
       return Typed(n.lcd, right) + "{space}" + Typed(n.c1, right) + "{space}" + Typed(n.c2, right) + "{space}" +
              (n.borrowing ? "{space}" : "") + Typed(difference, right) + "{space}" + Typed(whole, right);
     },
     [](const Numbers& n, bool right) {
       const int whole = n.borrowing ? n.w1 - 1 : n.w1;
       const int difference = (n.borrowing ? n.c1 + n.lcd : n.c1) - n.c2;
       // Here the whole number is typed last, after denominator and numerator, unlike in the two
       // carrying topics.
       return right ? Entry(n.lcd) + Entry(difference) + Entry(whole) : Entry(99) + Entry(99) + Entry(99);
     },
     3, nullptr, nullptr, 0, 0, "Wonderful!", "Adding Mixed Numbers", 0},
    {"AddingMixed", topics_test::kAddingMixed, 2, 2, [](const Numbers&) { return Spaces(5); },
     [](const Numbers& n, bool right) {
       // The sum is taken to pass one whole, so r is what is left after carrying and k is what
       // reduces it. 1 1/2 + 2 5/6 gives sum 8, r 2 and k 2.
       const int sum = n.c1 + n.c2, r = sum - n.lcd, k = Gcd(r, n.lcd);
       // The whole numbers are entered twice, first as their plain sum and at the end with the
       // carried one added. The last three entries follow each other without a blank between them.
       return Typed(n.lcd, right) + "{space}" + Typed(n.c1, right) + "{space}" + Typed(n.c2, right) + "{space}" +
              Typed(sum, right) + "{space}" + Typed(n.w1 + n.w2, right) + "{space}" + Typed(r / k, right) +
              Typed(n.lcd / k, right) + Typed(n.w1 + n.w2 + 1, right);
     },
     [](const Numbers& n, bool right) {
       const int r = n.c1 + n.c2 - n.lcd, k = Gcd(r, n.lcd);
       return right ? Entry(n.lcd / k) + Entry(r / k) + Entry(n.w1 + n.w2 + 1) : Entry(99) + Entry(99) + Entry(99);
     },
     3, [](const Numbers& n) { return Gcd(n.c1 + n.c2 - n.lcd, n.lcd) > 1; },
     [](const Numbers& n) { return Entry(n.lcd) + Entry(n.c1 + n.c2 - n.lcd) + Entry(n.w1 + n.w2 + 1); }, 3, 3,
     "Wonderful!", "Subtracting Mixed Numbers", 5},
    {"SubtractingMixed", topics_test::kSubtractingMixed, 2, 2,
     [](const Numbers& n) { return Spaces(n.borrowing ? 5 : 4); },
     [](const Numbers& n, bool right) {
       // The borrowed one comes off before the second whole number is taken away, so the result
       // may be 0, as in 3 1/2 - 2 2/3.
       const int whole = (n.borrowing ? n.w1 - 1 : n.w1) - n.w2;
       const int difference = (n.borrowing ? n.c1 + n.lcd : n.c1) - n.c2;
       // The extra blank for borrowing stands between the second numerator and the difference;
       // without it the later keys would be out of step with the waits.
       return Typed(n.lcd, right) + "{space}" + Typed(n.c1, right) + "{space}" + Typed(n.c2, right) + "{space}" +
              (n.borrowing ? "{space}" : "") + Typed(difference, right) + "{space}" + Typed(whole, right);
     },
     [](const Numbers& n, bool right) {
       const int whole = (n.borrowing ? n.w1 - 1 : n.w1) - n.w2;
       const int difference = (n.borrowing ? n.c1 + n.lcd : n.c1) - n.c2;
       return right ? Entry(n.lcd) + Entry(difference) + Entry(whole) : Entry(99) + Entry(99) + Entry(99);
     },
     3, nullptr, nullptr, 0, 0, "Wonderful!", "another disk.", 0},
};

// GoogleTest finds this by argument lookup and names the script in its messages; otherwise it
// would print the object's raw bytes.
void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

// Problem has to be called before Run, since it stores the start time that Run uses to get the
// same problem again. The keys are then worked out from the numbers it returned.
class Lessons : public ::testing::TestWithParam<Script> {
 protected:
  // The first problem at the first start time that draws one the test accepts.
  Numbers Problem(char mode, const std::function<bool(const Numbers&)>& accept = nullptr) {
    const Script& s = GetParam();
    first_ = topics_test::FindFirstProblem(s.topic, mode, [&](const FirstProblem& p) {
      // A walkthrough may have written the answer's first numbers by its first wait.
      return p.row5.size() >= s.numerators && p.row6.size() == s.wholes && p.row7.size() >= s.numerators &&
             (!accept || accept(Numbers(p)));
    });
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // the test goes on.
    EXPECT_FALSE(first_.start.empty()) << "no such problem drawn";
    return Numbers(first_);
  }
  LessonRun Run(char mode, const std::string& keys) {
    return topics_test::RunLesson(GetParam().topic, mode, first_.start, keys);
  }
  // Set by Problem and read by Run, fresh for each test.
  FirstProblem first_;
};

TEST_P(Lessons, DemonstrationRunsToItsEndOnTheSpaceBar) {
  const Numbers n = Problem('A');
  // The escape answers the prompt for the next example, so the run ends after one.
  const LessonRun run = Run('A', GetParam().demonstration(n) + "{esc}");
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Said("That's how we do it!")) << run.Text();
  EXPECT_TRUE(run.Shows(topics_test::kNextExample));
  EXPECT_TRUE(run.Shows("Now that you've seen the"));
}

TEST_P(Lessons, ExamplesWithHelpRightAtEveryStep) {
  const Numbers n = Problem('B');
  const LessonRun run = Run('B', GetParam().walkthrough(n, true) + "{esc}");
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Said(GetParam().walkthroughRight)) << run.Text();
  // These words close a walkthrough in which something was wrong, so they must be missing here.
  EXPECT_FALSE(run.Said("That's how we do it!"));
  EXPECT_TRUE(run.Shows("Congratulations!"));
  EXPECT_TRUE(run.Shows("Ann, your score of 100%,"));
}

TEST_P(Lessons, ExamplesWithHelpWrongAtEveryStep) {
  const Numbers n = Problem('B');
  const LessonRun run = Run('B', GetParam().walkthrough(n, false) + "{esc}");
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Said("That's how we do it!")) << run.Text();
  EXPECT_TRUE(run.Shows("Nice try!"));
  EXPECT_TRUE(run.Shows("Your performance, Ann,"));
}

TEST_P(Lessons, PracticeRight) {
  const Numbers n = Problem('C');
  const LessonRun run = Run('C', GetParam().practice(n, true) + "{esc}");
  EXPECT_TRUE(run.Said("That's the way!")) << run.Text();
  EXPECT_EQ(run.Tried(GetParam().topic), GetParam().practiceEntries);
  EXPECT_EQ(run.Correct(GetParam().topic), GetParam().practiceEntries);
  // The verdict sends the pupil on: to the next topic, the next category, or another disk.
  const auto& verdict = topics_test::ScreenShowing(run.screens, "Congratulations!");
  EXPECT_TRUE(topics_test::CentredAt(verdict, GetParam().recommended, 22, 20, '1'))
      << test_support::ScreenText(verdict);
}

// The topics whose walkthrough waits as often in every example: the whole
// run of ten, each shown to its end.
class EvenLessons : public Lessons {};

TEST_P(EvenLessons, DemonstrationRunsAllTenExamples) {
  // Only the start time it stores is wanted; the keys are the same for whatever problems are
  // drawn.
  Problem('A');
  const std::string example = Spaces(GetParam().demonstrationWaits);
  std::string keys;
  // Each example takes its own waits and one more blank for the prompt after it. No escape
  // follows, because the run must end by itself after the tenth.
  for (int i = 0; i < 10; ++i) keys += example + "{space}";
  const LessonRun run = Run('A', keys);
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Shows("Example 10"));
  EXPECT_TRUE(run.Shows("SPACEBAR to continue"));
  EXPECT_TRUE(run.Shows("Now that you've seen the")) << run.Text();
}

TEST_P(Lessons, PracticeWrongShowsHowItIsDone) {
  const Numbers n = Problem('C');
  // Every entry is 99, then y accepts the offer and the blanks step through the demonstration.
  // That demonstration must not add to the tallies checked below.
  const LessonRun run = Run('C', GetParam().practice(n, false) + "y" + GetParam().demonstration(n) + "{esc}");
  EXPECT_EQ(run.run.status, 3) << run.Text();
  EXPECT_TRUE(run.Shows(" Shall I show you this one? Y/N "));
  EXPECT_TRUE(run.Said("That's how we do it!")) << run.Text();
  EXPECT_EQ(run.Tried(GetParam().topic), GetParam().practiceEntries);
  EXPECT_EQ(run.Correct(GetParam().topic), 0);
  EXPECT_TRUE(run.Shows("Nice try!"));
}

// The topics whose answer may need reducing.
class ReducingLessons : public Lessons {};

TEST_P(ReducingLessons, PracticeUnreduced) {
  const Script& s = GetParam();
  // The reducible test serves as the filter, so the search passes over start times whose first
  // answer is already in lowest terms.
  const Numbers n = Problem('C', s.reducible);
  const LessonRun run = Run('C', s.unreduced(n) + "{esc}");
  EXPECT_TRUE(run.Said("You forgot to reduce.")) << run.Text();
  // The value is right, so the pupil is only reminded and no demonstration is offered.
  EXPECT_FALSE(run.Shows(" Shall I show you this one? Y/N "));
  EXPECT_EQ(run.Tried(s.topic), s.unreducedTried);
  EXPECT_EQ(run.Correct(s.topic), s.unreducedRight);
}

std::string ScriptName(const ::testing::TestParamInfo<Script>& info) { return info.param.name; }

std::vector<Script> Reducing() {
  std::vector<Script> scripts;
  // An empty std::function tests false, which leaves CarryingLike and AddingMixed.
  for (const Script& s : kScripts)
    if (s.reducible) scripts.push_back(s);
  return scripts;
}

std::vector<Script> Even() {
  std::vector<Script> scripts;
  // A count of 0 marks a topic whose waits vary with the problem, and a fixed key string cannot
  // drive ten of those.
  for (const Script& s : kScripts)
    if (s.demonstrationWaits > 0) scripts.push_back(s);
  return scripts;
}

// A derived fixture does not inherit its base's TEST_P cases, so each of the three suites needs
// its own instantiation and runs only its own tests on its own rows.
INSTANTIATE_TEST_SUITE_P(Topics, Lessons, ::testing::ValuesIn(kScripts), ScriptName);
INSTANTIATE_TEST_SUITE_P(Topics, EvenLessons, ::testing::ValuesIn(Even()), ScriptName);
INSTANTIATE_TEST_SUITE_P(Topics, ReducingLessons, ::testing::ValuesIn(Reducing()), ScriptName);

}  // namespace
