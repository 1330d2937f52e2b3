// The class's history as a pupil makes it in Practice through the runner: a
// wrong answer of each mistake kind, its line holding the problem and the
// answer as typed, and the Practice's line equal to the record.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "history/history_line.h"
#include "history/mistakes.h"
#include "lesson_desk.h"
#include "lesson_runs.h"
#include "lessons/engine/arithmetic.h"

namespace {

using topics_test::Entry;
using topics_test::FirstProblem;

int Gcd(int a, int b) { return lessons::Gcd(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)); }
int Lcm(int a, int b) {
  std::int16_t l;
  return lessons::Lcm(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), l);
}

// A first problem as the screen shows it, and the same as the history names it.
struct Shown {
  int a1 = 0, a2 = 0, d1 = 0, d2 = 0, w1 = 0, w2 = 0, lcd = 0, c1 = 0, c2 = 0;
  explicit Shown(const FirstProblem& p) {
    // A number the row does not have reads as 0, so plain fractions get whole numbers of 0.
    const auto at = [](const std::vector<int>& row, std::size_t i) { return row.size() > i ? row[i] : 0; };
    a1 = at(p.row5, 0), a2 = at(p.row5, 1), d1 = at(p.row7, 0), d2 = at(p.row7, 1);
    w1 = at(p.row6, 0), w2 = at(p.row6, 1);
    // Brings both fractions to the common denominator: 1/2 and 1/3 give lcd 6, c1 3 and c2 2. The
    // test keeps zero out of the divisions when a denominator was not read.
    if (d1 > 0 && d2 > 0) lcd = Lcm(d1, d2), c1 = lcd / d1 * a1, c2 = lcd / d2 * a2;
  }
  history::FractionProblem Asked(char op) const { return {{w1, a1, d1}, op, {w2, a2, d2}}; }
};

// One mistake and how to make it: fits picks a problem, typed works out the wrong answer from it,
// and keys turns that answer into entries.
struct MistakeCase {
  const char* kind;
  topics_test::TopicPlace topic;
  char op;
  std::function<bool(const Shown&)> fits;                    // a first problem the mistake can be made on
  std::function<history::Numeral(const Shown&)> typed;       // the pupil's answer
  std::function<std::string(const history::Numeral&)> keys;  // the entries in the topic's order
  const char* after;                                         // the keys after the entries
};

// The denominator is entered first: 3/8 becomes "8{enter}3{enter}".
std::string DenThenNum(const history::Numeral& a) {
  return Entry(static_cast<int>(a.den)) + Entry(static_cast<int>(a.num));
}
std::string WholeDenNum(const history::Numeral& a) { return Entry(static_cast<int>(a.whole)) + DenThenNum(a); }
std::string DenNumWhole(const history::Numeral& a) { return DenThenNum(a) + Entry(static_cast<int>(a.whole)); }

const MistakeCase kCases[] = {
    {"denominators-added",
     {'A', '1'},
     '+',
     [](const Shown& s) { return s.a1 > 0 && s.a2 > 0; },
     [](const Shown& s) {
       // 1/8 + 3/8 answered 4/16: the denominators are added as well as the numerators.
       return history::Numeral{0, s.a1 + s.a2, 2 * s.d1};
     },
     DenThenNum,
     "n"},
    {"not-reduced",
     {'A', '1'},
     '+',
     [](const Shown& s) { return Gcd(s.a1 + s.a2, s.d1) > 1; },
     [](const Shown& s) {
       // 1/8 + 3/8 answered 4/8: right in value, but with a common factor of 4 left in, which fits
       // makes sure of.
       return history::Numeral{0, s.a1 + s.a2, s.d1};
     },
     DenThenNum,
     ""},
    {"reduced-wrongly",
     {'A', '1'},
     '+',
     [](const Shown& s) { return Gcd(s.a1 + s.a2, s.d1) > 1; },
     [](const Shown& s) {
       // 1/8 + 3/8 answered 1/8: the 4 is divided by the common factor, the 8 is not.
       return history::Numeral{0, (s.a1 + s.a2) / Gcd(s.a1 + s.a2, s.d1), s.d1};
     },
     DenThenNum,
     "n"},
    {"no-carry", topics_test::kCarryingLike, '+', [](const Shown& s) { return s.a1 + s.a2 > s.d1; },
     [](const Shown& s) {
       // 7/9 + 8/9 answered 0 6/9: the ninths above one whole are kept and the whole itself is
       // lost.
       return history::Numeral{0, s.a1 + s.a2 - s.d1, s.d1};
     },
     WholeDenNum, "n"},
    {"no-borrow", topics_test::kFromMixed, '-', [](const Shown& s) { return s.c1 < s.c2; },
     [](const Shown& s) {
       // 5 1/2 - 3/4 is 5 2/4 - 3/4. Taking the smaller numerator from the larger and leaving the
       // whole number alone gives 5 1/4 instead of 4 3/4.
       return history::Numeral{s.w1, s.c2 - s.c1, s.lcd};
     },
     DenNumWhole, "n"},
    {"wrong-common-denominator", topics_test::kAddingUnlike, '+', [](const Shown& s) { return s.c1 + s.c2 < s.lcd; },
     [](const Shown& s) {
       // 1/2 + 1/3 answered 2/6: the denominator is right, but the numerators are added without
       // being converted. The condition keeps the true sum, here 5/6, below one.
       return history::Numeral{0, s.a1 + s.a2, s.lcd};
     },
     DenThenNum, "n"},
    {"whole-wrong", topics_test::kSubtractingMixed, '-', [](const Shown& s) { return s.c1 > s.c2; },
     [](const Shown& s) {
       // 3 2/3 - 1 1/3 answered 3 1/3 instead of 2 1/3: the fraction is right and the whole number
       // one too high. With c1 above c2 there is nothing to borrow.
       return history::Numeral{s.w1 - s.w2 + 1, s.c1 - s.c2, s.lcd};
     },
     DenNumWhole, "n"},
    {"other",
     {'A', '1'},
     '+',
     [](const Shown&) { return true; },
     [](const Shown&) {
       // The same answer whatever the problem; the search in the test still makes sure that it is
       // named "other".
       return history::Numeral{0, 1, 97};
     },
     DenThenNum,
     "n"},
};

// GoogleTest finds this by the argument's type and shows the kind when a case fails.
void PrintTo(const MistakeCase& c, std::ostream* out) { *out << c.kind; }

// Takes off the heading and parses the rest. A line that does not parse fails the test and is left
// out, but reading goes on, so the later lines are still checked.
std::vector<history::Line> LinesOf(const std::string& text) {
  std::vector<history::Line> lines;
  std::istringstream in(text);
  std::string row;
  std::getline(in, row);
  EXPECT_EQ(row, history::kHeader);
  while (std::getline(in, row)) {
    const auto line = history::ParseLine(row);
    EXPECT_TRUE(line.has_value()) << row;
    if (line) lines.push_back(*line);
  }
  return lines;
}

class PracticeHistory : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(PracticeHistory, AWrongAnswerIsKeptAsTypedWithItsMistakeNamed) {
  const MistakeCase& c = GetParam();
  // The problem must be one on which this answer is that mistake first.
  const FirstProblem first = topics_test::FindFirstProblem(c.topic, 'C', [&](const FirstProblem& p) {
    const Shown s(p);
    // The denominator is tested first: a screen without one stops here, before the case's own
    // arithmetic is tried on zeros.
    return s.d1 > 0 && c.fits(s) && history::NameMistake(s.Asked(c.op), c.typed(s)) == std::string(c.kind);
  });
  ASSERT_FALSE(first.start.empty()) << "no such problem drawn";
  const Shown s(first);
  const history::Numeral answer = c.typed(s);
  // The start time found above brings the same problem up again, so the answer worked out from it
  // still applies.
  const topics_test::LessonRun run =
      topics_test::RunLesson(c.topic, 'C', first.start, c.keys(answer) + c.after + "{esc}");

  const std::vector<history::Line> lines = LinesOf(run.history);
  // One line for the answer and one for the Practice. This has to stop the test on failure,
  // because both lines are indexed below.
  ASSERT_EQ(lines.size(), 2u) << run.history << run.Text();
  const history::Line& given = lines[0];
  EXPECT_EQ(given.kind, history::Kind::Answer);
  EXPECT_EQ(given.last, "Lee");
  EXPECT_EQ(given.first, "Ann");
  EXPECT_EQ(given.problem, history::ProblemText(s.Asked(c.op)));
  EXPECT_EQ(given.answer, history::NumeralText(answer));
  EXPECT_FALSE(given.right);
  EXPECT_EQ(given.mistake, c.kind);
  // The runner's clock is UTC, on the day it was started.
  EXPECT_EQ(given.time.substr(0, 10), first.start.substr(0, 10));
  // The date and time take the first 19 characters; the offset is what follows.
  EXPECT_EQ(given.time.substr(19), "+00:00");

  const history::Line& practice = lines[1];
  EXPECT_EQ(practice.kind, history::Kind::Practice);
  EXPECT_EQ(practice.topic, given.topic);
  // The history line is held against the counts in the saved student record, so the two files must
  // agree.
  EXPECT_EQ(practice.tried, run.Tried(c.topic));
  EXPECT_EQ(practice.correct, run.Correct(c.topic));
  // Whole-number division drops the remainder: 2 right of 3 is 66.
  EXPECT_EQ(practice.percent, practice.tried > 0 ? practice.correct * 100 / practice.tried : 0);
}

INSTANTIATE_TEST_SUITE_P(Mistakes, PracticeHistory, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MistakeCase>& info) {
                           std::string name;
                           // GoogleTest does not take hyphens in test names, so "no-carry" becomes
                           // "nocarry".
                           for (const char* k = info.param.kind; *k; ++k)
                             if (*k != '-') name += *k;
                           return name;
                         });

TEST(PracticeHistoryRight, ARightAnswerHasNoMistakeAndExamplesKeepNothing) {
  const FirstProblem first =
      topics_test::FindFirstProblem({'A', '1'}, 'C', [](const FirstProblem& p) { return !p.row7.empty(); });
  ASSERT_FALSE(first.start.empty());
  const Shown s(first);
  // Reduces the sum before it is typed: 1/8 + 3/8 has g = 4 and is entered as 2, then 1.
  const int g = Gcd(s.a1 + s.a2, s.d1);
  const topics_test::LessonRun run =
      topics_test::RunLesson({'A', '1'}, 'C', first.start, Entry(s.d1 / g) + Entry((s.a1 + s.a2) / g) + "{esc}");
  const std::vector<history::Line> lines = LinesOf(run.history);
  ASSERT_EQ(lines.size(), 2u) << run.history;
  EXPECT_TRUE(lines[0].right);
  EXPECT_EQ(lines[0].mistake, "");
  EXPECT_EQ(lines[0].answer, history::NumeralText({0, (s.a1 + s.a2) / g, s.d1 / g}));
  EXPECT_EQ(lines[1].percent, 100);

  // The same start time in mode 'A'. The history must be wholly empty, without even the heading
  // line.
  const topics_test::LessonRun shown = topics_test::RunLesson({'A', '1'}, 'A', first.start, "{space}{esc}");
  EXPECT_EQ(shown.history, "") << "a Demonstration keeps no history";
}

}  // namespace
