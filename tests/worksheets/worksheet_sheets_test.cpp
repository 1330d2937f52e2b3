// Worksheets of all eight kinds: two 66-line pages, the worksheet with its
// Name and Date line and the answer sheet with the same problems, every
// answer right and in the form its kind prints it.
#include <cstdio>
#include <functional>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "printed_pages.h"
#include "sheet_reading.h"

namespace {

using printed_pages::ExpectCentred;
using printed_pages::kLinesPerPage;
using sheet_reading::Problem;

constexpr int kHeaderLines = 11;
constexpr int kRows = 9;

// a/b as a pair of integers, compared by cross-multiplying.
struct Fraction {
  // Fractions are never reduced here, so numerators and denominators grow with each step.
  // Denominators must be positive, or the comparison by cross-multiplying would turn around.
  long num;
  long den;
};
// 3/6 and 1/2 are the same, as 3 * 2 = 1 * 6, so a check that cares about the printed form needs a
// test of its own.
bool Same(Fraction a, Fraction b) { return a.num * b.den == b.num * a.den; }
// The product of the denominators is good enough: 1/6 + 1/3 gives 9/18, which still compares equal
// to 1/2.
Fraction Plus(Fraction a, Fraction b) { return {a.num * b.den + b.num * a.den, a.den * b.den}; }
Fraction Minus(Fraction a, Fraction b) { return {a.num * b.den - b.num * a.den, a.den * b.den}; }
Fraction Whole(long w) { return {w, 1}; }
// Strictly below: 5/6 is below 1 because 5 * 1 < 1 * 6, while 6/6 is not.
bool Below(Fraction a, Fraction b) { return a.num * b.den < b.num * a.den; }
// A numerator of 0 counts as reduced only over 1, since gcd(0, n) is n.
bool Reduced(long num, long den) { return std::gcd(num, den) == 1; }

// Checks one answer-sheet problem; `where` names it in failures.
using AnswerCheck = std::function<void(const Problem&, const std::string& where)>;

// What one kind of sheet is expected to look like: the keys that reach it, its header texts, the
// size of its rows and cells, and the arithmetic its answers must obey. The page reader uses the
// layout fields and the test hands each answer to the check.
struct SheetKind {
  const char* name;
  const char* keys;   // kind and level at the worksheet menus
  const char* title;  // the kind title
  const char* topic;  // "Level ... - topic"
  const char* instruction;
  int perRow;
  std::size_t problemNumbers;  // numbers in the worksheet's top line per problem
  std::size_t middleNumbers;   // numbers on the worksheet's middle line, besides the problem number
  int cellLength[2][3];        // worksheet, answer sheet: the three lines of one problem
  AnswerCheck check;
};
void PrintTo(const SheetKind& c, std::ostream* out) { *out << c.name; }

// Compares how many numbers were read above, beside and below the bars. Two operands and an answer
// give 3, 0 and 3, and a printed whole adds one in the middle.
void ExpectShape(const Problem& p, std::size_t top, std::size_t middle, std::size_t bottom, const std::string& where) {
  ASSERT_EQ(p.top.size(), top) << where;
  ASSERT_EQ(p.middle.size(), middle) << where;
  ASSERT_EQ(p.bottom.size(), bottom) << where;
}

// The titles keep their closing blank because only the leading blanks of a page line are dropped
// before it is compared. The cell lengths leave out the four blanks that stand before every cell.
const SheetKind kKinds[] = {
    {"AddingLike",
     "A1",
     "Adding Fractions ",
     "Level I  - Like Fractions",
     "Add the fractions:",
     3,
     2,
     0,
     {{22, 22, 22}, {21, 21, 21}},
     [](const Problem& p, const std::string& where) {
       // Numbers are read from left to right, so 0 and 1 are the operands and 2 is the answer.
       ExpectShape(p, 3, 0, 3, where);
       Fraction sum = Plus({p.top[0], p.bottom[0]}, {p.top[1], p.bottom[1]});
       EXPECT_EQ(p.bottom[0], p.bottom[1]) << where;
       // Sums that reach one belong to the carrying levels.
       EXPECT_TRUE(Below(sum, Whole(1))) << where;
       EXPECT_TRUE(Same(sum, {p.top[2], p.bottom[2]})) << where;
       EXPECT_TRUE(Reduced(p.top[2], p.bottom[2])) << where;
     }},
    {"AddingUnlike",
     "A2",
     "Adding Fractions ",
     "Level II  - Unlike Fractions",
     "Add the fractions:",
     3,
     2,
     0,
     {{21, 21, 21}, {21, 21, 21}},
     [](const Problem& p, const std::string& where) {
       ExpectShape(p, 3, 0, 3, where);
       Fraction sum = Plus({p.top[0], p.bottom[0]}, {p.top[1], p.bottom[1]});
       EXPECT_NE(p.bottom[0], p.bottom[1]) << where;
       EXPECT_TRUE(Below(sum, Whole(1))) << where;
       // over the least common denominator, as computed (not reduced)
       EXPECT_EQ(p.bottom[2], std::lcm(p.bottom[0], p.bottom[1])) << where;
       // Equal by value only; together with the denominator above it fixes the numerator too, so
       // 1/6 + 1/3 has to print 3/6.
       EXPECT_TRUE(Same(sum, {p.top[2], p.bottom[2]})) << where;
     }},
    {"AddingLikeCarrying",
     "A3",
     "Adding Fractions ",
     "Level III  - Like Fractions-Carrying",
     "Add the fractions:",
     3,
     2,
     0,
     {{21, 21, 21}, {21, 21, 21}},
     [](const Problem& p, const std::string& where) {
       // The number in the middle is the whole of the answer, which this kind prints beside the
       // bar.
       ExpectShape(p, 3, 1, 3, where);
       Fraction sum = Plus({p.top[0], p.bottom[0]}, {p.top[1], p.bottom[1]});
       EXPECT_EQ(p.bottom[0], p.bottom[1]) << where;
       // A sum of exactly one is refused too, so a fraction above zero is always left beside the
       // whole.
       EXPECT_TRUE(Below(Whole(1), sum)) << where;
       EXPECT_EQ(p.middle[0], 1) << where;  // the carried whole
       // For 5/6 + 3/6 the sum is 48/36 and the answer 1 1/3 becomes 4/3; both products are 144.
       EXPECT_TRUE(Same(sum, Plus(Whole(1), {p.top[2], p.bottom[2]}))) << where;
       EXPECT_TRUE(Reduced(p.top[2], p.bottom[2])) << where;
     }},
    {"AddingUnlikeCarrying",
     "A4",
     "Adding Fractions ",
     "Level IV  - Unlike Fractions-Carrying",
     "Add the fractions:",
     3,
     2,
     0,
     {{21, 21, 21}, {22, 22, 22}},
     [](const Problem& p, const std::string& where) {
       // Unlike the level without carrying, this one prints its answer reduced: 5/6 + 1/2 is 8/6,
       // shown as 1 1/3.
       ExpectShape(p, 3, 1, 3, where);
       Fraction sum = Plus({p.top[0], p.bottom[0]}, {p.top[1], p.bottom[1]});
       EXPECT_NE(p.bottom[0], p.bottom[1]) << where;
       EXPECT_TRUE(Below(Whole(1), sum)) << where;
       EXPECT_EQ(p.middle[0], 1) << where;
       EXPECT_TRUE(Same(sum, Plus(Whole(1), {p.top[2], p.bottom[2]}))) << where;
       EXPECT_TRUE(Reduced(p.top[2], p.bottom[2])) << where;
     }},
    {"SubtractingLike",
     "B1",
     "Subtracting Fractions ",
     "Level I  - Like Fractions",
     "Subtract the fractions:",
     2,
     2,
     0,
     {{22, 22, 22}, {21, 21, 21}},
     [](const Problem& p, const std::string& where) {
       ExpectShape(p, 3, 0, 3, where);
       Fraction difference = Minus({p.top[0], p.bottom[0]}, {p.top[1], p.bottom[1]});
       EXPECT_EQ(p.bottom[0], p.bottom[1]) << where;
       EXPECT_EQ(p.bottom[2], p.bottom[0]) << where;  // over the same denominator, not reduced
       // Keeps the first fraction the larger one and rules out a difference of zero.
       EXPECT_TRUE(Below(Whole(0), difference)) << where;
       EXPECT_TRUE(Same(difference, {p.top[2], p.bottom[2]})) << where;
     }},
    {"SubtractingUnlike",
     "B2",
     "Subtracting Fractions ",
     "Level II  - Unlike Fractions",
     "Subtract the fractions:",
     2,
     2,
     0,
     {{21, 21, 21}, {21, 21, 21}},
     [](const Problem& p, const std::string& where) {
       ExpectShape(p, 3, 0, 3, where);
       Fraction difference = Minus({p.top[0], p.bottom[0]}, {p.top[1], p.bottom[1]});
       EXPECT_NE(p.bottom[0], p.bottom[1]) << where;
       EXPECT_TRUE(Below(Whole(0), difference)) << where;
       EXPECT_TRUE(Same(difference, {p.top[2], p.bottom[2]})) << where;
       // This level reduces its answer, while the one for like fractions keeps the common
       // denominator.
       EXPECT_TRUE(Reduced(p.top[2], p.bottom[2])) << where;
     }},
    {"WholeMinusFraction",
     "B3",
     "Subtracting Fractions ",
     "Level III  - Whole - Fraction",
     "Subtract the fractions:",
     2,
     1,
     1,
     {{19, 19, 19}, {19, 19, 19}},
     [](const Problem& p, const std::string& where) {
       // Only one fraction is subtracted, so the answer is at index 1, and the whole before the
       // minus sign is the single number in the middle.
       ExpectShape(p, 2, 1, 2, where);
       EXPECT_EQ(p.middle[0], 1) << where;
       EXPECT_GE(p.bottom[0], 4) << where;
       EXPECT_LE(p.bottom[0], 10) << where;
       EXPECT_TRUE(Reduced(p.top[0], p.bottom[0])) << where;
       // Nothing is left to reduce: when a/b is in lowest terms, so is (b - a)/b, as in 1 - 3/7 =
       // 4/7.
       EXPECT_EQ(p.bottom[1], p.bottom[0]) << where;
       EXPECT_TRUE(Same(Minus(Whole(1), {p.top[0], p.bottom[0]}), {p.top[1], p.bottom[1]})) << where;
     }},
    {"MixedMinusFraction",
     "B4",
     "Subtracting Fractions ",
     "Level IV  - Mixed Number - Fraction",
     "Subtract the fractions:",
     2,
     2,
     1,
     {{26, 26, 26}, {26, 27, 26}},
     [](const Problem& p, const std::string& where) {
       // The answer's whole has to be printed even when it is 0, or only one number would be found
       // in the middle.
       ExpectShape(p, 3, 2, 3, where);
       long whole = p.middle[0];
       long answerWhole = p.middle[1];
       Fraction first{p.top[0], p.bottom[0]};
       Fraction second{p.top[1], p.bottom[1]};
       EXPECT_NE(p.bottom[0], p.bottom[1]) << where;
       EXPECT_GE(whole, 1) << where;
       EXPECT_LE(whole, 10) << where;
       EXPECT_EQ(p.bottom[2], std::lcm(p.bottom[0], p.bottom[1])) << where;
       // the answer's fraction is proper; borrowing takes one from the whole
       EXPECT_TRUE(Below({p.top[2], p.bottom[2]}, Whole(1))) << where;
       // In 1 1/3 - 1/2 the first fraction is the smaller one, so the whole drops from 1 to 0.
       // Equal fractions would need no borrowing.
       EXPECT_EQ(answerWhole, Below(first, second) ? whole - 1 : whole) << where;
       // Checks the whole value apart from its form: 1 1/3 - 1/2 is 4/3 - 1/2 = 5/6, and the
       // answer 0 5/6 is the same.
       EXPECT_TRUE(Same(Minus(Plus(Whole(whole), first), second), Plus(Whole(answerWhole), {p.top[2], p.bottom[2]})))
           << where;
     }},
};

class WorksheetKinds : public ::testing::TestWithParam<SheetKind> {};

// The 66 lines of one page, starting at line `first` of the printout.
std::vector<Problem> ReadSheet(const std::vector<std::string>& lines, int first, const SheetKind& kind,
                               bool worksheet) {
  const std::string sheet = worksheet ? "worksheet" : "answer sheet";
  const std::string rule(78, '=');
  // Line numbers below count from the top of the page, so the same checks serve both pages of the
  // printout.
  auto line = [&](int i) { return lines[first + i]; };
  EXPECT_EQ(line(0), "");
  EXPECT_EQ(line(1), "");
  std::string titleLine = std::string(worksheet ? "Worksheet" : "Answersheet") + " for:  " + kind.title;
  // Each pair is a line of the page and its text without the blanks that centre it; the text and
  // the centring are checked apart.
  for (auto [i, text] : std::vector<std::pair<int, std::string>>{
           {2, "Calcuvane:  Fractions"}, {3, titleLine}, {4, kind.topic}, {8, rule}, {9, kind.instruction}}) {
    EXPECT_EQ(line(i).substr(printed_pages::LeadingBlanks(line(i))), text) << sheet << " line " << i;
    ExpectCentred(line(i), 0, sheet);
  }
  EXPECT_EQ(line(5), "");
  EXPECT_EQ(line(6), "");
  if (worksheet) {
    // Compared whole, since this line starts after five fixed blanks and is not centred.
    EXPECT_EQ(line(7), std::string(5, ' ') + "Name:  " + std::string(30, '_') + "     Date:  " + std::string(20, '_'));
  } else {
    EXPECT_EQ(line(7), "");  // no Name and Date: an empty line in its place
  }
  EXPECT_EQ(line(10), "");
  std::vector<Problem> problems;
  for (int row = 0; row < kRows; ++row) {
    int at = kHeaderLines + row * 6;
    // Each row line is centred as a whole: four blanks before every cell,
    // the cells' own blanks at both ends included.
    for (int i = 0; i < 3; ++i) {
      // For three cells of 22 this is 3 * 26 = 78. Centring puts half of the spare width in front
      // and nothing behind, so the line's length is (width - text) / 2 + text, which is (width +
      // text) / 2.
      std::size_t text = kind.perRow * (4 + kind.cellLength[worksheet ? 0 : 1][i]);
      EXPECT_EQ(line(at + i).size(), (printed_pages::kLineWidth + text) / 2)
          << sheet << " row " << row + 1 << ": \"" << line(at + i) << "\"";
    }
    for (int i = 3; i < 6; ++i) EXPECT_EQ(line(at + i), "") << sheet << " row " << row + 1;
    std::vector<Problem> rowProblems = sheet_reading::ReadRow(line(at), line(at + 1), line(at + 2));
    // A problem whose number was not printed followed by a point is not found by the reader and
    // shows up here as a short row.
    EXPECT_EQ(rowProblems.size(), static_cast<std::size_t>(kind.perRow)) << sheet << " row " << row + 1;
    problems.insert(problems.end(), rowProblems.begin(), rowProblems.end());
  }
  EXPECT_EQ(kHeaderLines + kRows * 6, kLinesPerPage - 1);
  EXPECT_EQ(line(kLinesPerPage - 1), "");  // the form feed's last line feed
  return problems;
}

// Prints one kind from the menus into the printout file, reads both pages back and compares them
// problem by problem. The arithmetic is checked on the answer sheet alone, and the comparison ties
// the worksheet to it.
TEST_P(WorksheetKinds, WorksheetAndAnswerSheet) {
  const SheetKind& kind = GetParam();
  test_support::TutorDirectory dir;
  printed_pages::UseDescription(dir, printed_pages::kFileDescription);
  auto run = test_support::RunHeadless(dir.Path(), {"--keys", std::string("4") + kind.keys + "{enter}xC5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.transcript.find("All done!"), std::string::npos);

  std::vector<std::string> lines = printed_pages::Lines(dir.ReadFile("PRINTOUT.TXT"));
  // The pages are read by fixed line numbers, so a printout of another length has to end the test
  // before that.
  ASSERT_EQ(lines.size(), 2u * kLinesPerPage);
  std::vector<Problem> questions = ReadSheet(lines, 0, kind, true);
  std::vector<Problem> answers = ReadSheet(lines, kLinesPerPage, kind, false);
  std::size_t count = kRows * kind.perRow;
  // Both lists are indexed together below, so each must hold a problem for every place on the
  // page.
  ASSERT_EQ(questions.size(), count);
  ASSERT_EQ(answers.size(), count);
  for (std::size_t i = 0; i < count; ++i) {
    const Problem& q = questions[i];
    const Problem& a = answers[i];
    std::string where = std::string(kind.name) + " problem " + std::to_string(i + 1);
    // Numbering starts at 1 and runs on from row to row, the same on both sheets.
    EXPECT_EQ(q.number, static_cast<int>(i + 1)) << where;
    EXPECT_EQ(a.number, static_cast<int>(i + 1)) << where;
    // The worksheet shows the problem with room for the answer, and the
    // answer sheet the same problem.
    ASSERT_EQ(q.top.size(), kind.problemNumbers) << where;
    ASSERT_EQ(q.bottom.size(), kind.problemNumbers) << where;
    ASSERT_EQ(q.middle.size(), kind.middleNumbers) << where;
    // The answer's numbers come after those of the problem on each line, so comparing the first
    // ones is enough to show that the problem is the same.
    ASSERT_GE(a.top.size(), q.top.size()) << where;
    ASSERT_GE(a.middle.size(), q.middle.size()) << where;
    ASSERT_GE(a.bottom.size(), q.bottom.size()) << where;
    for (std::size_t k = 0; k < q.top.size(); ++k) {
      EXPECT_EQ(q.top[k], a.top[k]) << where;
      EXPECT_EQ(q.bottom[k], a.bottom[k]) << where;
    }
    for (std::size_t k = 0; k < q.middle.size(); ++k) EXPECT_EQ(q.middle[k], a.middle[k]) << where;
    kind.check(a, where);
  }
}

INSTANTIATE_TEST_SUITE_P(EightKinds, WorksheetKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SheetKind>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A problem 1 a/b - c/d that needs borrowing shows the whole of its answer
// as " 0" right before the answer's bar. Some start in the first few
// seconds of the default morning gives one.
TEST(MixedMinusFraction, BorrowingFromAWholeOfOneLeavesZero) {
  // Tries up to twenty start times, each in a fresh directory, and stops after the first printout
  // that holds such a problem.
  bool found = false;
  for (int second = 0; second < 20 && !found; ++second) {
    test_support::TutorDirectory dir;
    printed_pages::UseDescription(dir, printed_pages::kFileDescription);
    char start[32];
    // Two digits keep the time well formed, from 09:00:00 to 09:00:19.
    std::snprintf(start, sizeof start, "2026-01-05 09:00:%02d", second);
    auto run = test_support::RunHeadless(dir.Path(), {"--keys", "4B4{enter}xC5y", "--start", start});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> lines = printed_pages::Lines(dir.ReadFile("PRINTOUT.TXT"));
    ASSERT_EQ(lines.size(), 2u * kLinesPerPage);
    for (int row = 0; row < kRows; ++row) {
      const std::string& answers = lines[kLinesPerPage + kHeaderLines + row * 6 + 1];
      // Starts at the point after the problem number, so the text matches whatever the number is.
      std::size_t at = answers.find(". 1 ---- - --- =   0---- ");
      if (at == std::string::npos) continue;
      found = true;
      // the worksheet has the same problem, its answer left blank
      std::size_t number = answers.find_last_of(' ', at) + 1;
      std::string problem = answers.substr(number, at - number);
      EXPECT_NE(lines[kHeaderLines + row * 6 + 1].find(problem + ". 1 ---- - --- =   ---- "), std::string::npos)
          << start << " problem " << problem;
    }
  }
  // Without this the test would pass even if no printout had a problem to look at.
  EXPECT_TRUE(found);
}

}  // namespace
