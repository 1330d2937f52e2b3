// What one problem adds to the run's tried count and to the right count, in
// Practice and in Examples with Help, for both like-fraction topics.
#include <string>

#include "lesson_screen_fixture.h"
#include "lessons/engine/lesson_modules.h"
#include "lessons/topics/topics.h"

namespace lessons_test {
namespace {

struct Topic {
  const char* name;
  const lessons::Topic& routines;
  lessons::LessonModule* module;
  bool subtracting;
  // a/d + b/d, or (p + q)/d - q/d with p and q as first and second.
  lessons::Problem Problem(std::int16_t first, std::int16_t second, std::int16_t den) const {
    const auto top = static_cast<std::int16_t>(subtracting ? first + second : first);
    return {{0, {top, den}}, {0, {second, den}}};
  }
  int Practice(std::int16_t first, std::int16_t second, std::int16_t den) const {
    return routines.routines[1](*module, Problem(first, second, den), lessons::kPractice);
  }
  int Work(std::int16_t first, std::int16_t second, std::int16_t den) const {
    return routines.routines[0](*module, Problem(first, second, den), lessons::kExamplesWithHelp);
  }
};
const Topic kAdding{"adding", topics::addingLikeFractions, &lessons::addLikeFractions, false};
const Topic kSubtracting{"subtracting", topics::subtractingLikeFractions, &lessons::subtractLikeFractions, true};

struct TallyCase {
  const Topic& topic;
  std::int16_t first, second, den;  // a + b over den, or (p + q) - q over den
  int denominator, numerator;       // the pupil's entries
  const char* afterEntries;         // keys the problem waits for afterwards
  int tried, right;
};

class PracticeTallyTest : public LessonScreenTest, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(PracticeTallyTest, CountsEveryEntryAndWhatIsRight) {
  const TallyCase& c = GetParam();
  const std::string keys =
      std::to_string(c.denominator) + "{enter}" + std::to_string(c.numerator) + "{enter}" + c.afterEntries;
  std::int16_t tried = 0;
  int right = -1;
  const int status = RunWithKeys(keys, [&] {
    c.topic.module->triedCounter = &tried;
    right = c.topic.Practice(c.first, c.second, c.den);
    c.topic.module->triedCounter = nullptr;
  });
  EXPECT_EQ(status, 0) << "the problem waited for exactly these keys: " << keys;
  EXPECT_EQ(tried, c.tried);
  EXPECT_EQ(right, c.right);
}

// Adding 1/5 + 2/5 (3/5, nothing to reduce) and 3/8 + 1/8 (4/8 = 1/2);
// subtracting 3/5 - 1/5 (2/5) and 7/8 - 3/8 (4/8 = 1/2). "n" answers the
// offer to show the problem, "y" takes it and watches the walkthrough.
INSTANTIATE_TEST_SUITE_P(
    LikeFractions, PracticeTallyTest,
    ::testing::Values(
        TallyCase{kAdding, 1, 2, 5, 5, 3, "", 2, 2}, TallyCase{kAdding, 1, 2, 5, 5, 9, "n", 2, 1},
        TallyCase{kAdding, 1, 2, 5, 7, 9, "n", 2, 0},
        TallyCase{kAdding, 1, 2, 5, 0, 3, "n", 2, 1},  // a 0 is wrong like any other
        TallyCase{kAdding, 3, 1, 8, 2, 1, "", 2, 2}, TallyCase{kAdding, 3, 1, 8, 8, 1, "n", 3, 2},
        TallyCase{kAdding, 3, 1, 8, 2, 4, "n", 3, 2},
        TallyCase{kAdding, 3, 1, 8, 8, 4, "", 4, 2},  // "You forgot to reduce.", no offer
        TallyCase{kAdding, 3, 1, 8, 7, 1, "n", 3, 1}, TallyCase{kAdding, 3, 1, 8, 7, 4, "n", 4, 1},
        TallyCase{kAdding, 3, 1, 8, 7, 9, "n", 4, 0},
        TallyCase{kAdding, 3, 1, 8, 7, 9, "y{space}", 4, 0},  // the walkthrough counts nothing
        TallyCase{kAdding, 1, 2, 5, 7, 9, "y", 2, 0}, TallyCase{kSubtracting, 2, 1, 5, 5, 2, "", 2, 2},
        TallyCase{kSubtracting, 2, 1, 5, 5, 9, "n", 2, 1}, TallyCase{kSubtracting, 2, 1, 5, 7, 9, "n", 2, 0},
        TallyCase{kSubtracting, 4, 3, 8, 2, 1, "", 2, 2}, TallyCase{kSubtracting, 4, 3, 8, 8, 1, "n", 3, 2},
        TallyCase{kSubtracting, 4, 3, 8, 2, 4, "n", 3, 2}, TallyCase{kSubtracting, 4, 3, 8, 8, 4, "", 4, 2},
        TallyCase{kSubtracting, 4, 3, 8, 7, 1, "n", 3, 1}, TallyCase{kSubtracting, 4, 3, 8, 2, 9, "n", 3, 1},
        TallyCase{kSubtracting, 4, 3, 8, 7, 4, "n", 4, 1}, TallyCase{kSubtracting, 4, 3, 8, 7, 9, "n", 4, 0},
        TallyCase{kSubtracting, 4, 3, 8, 7, 9, "y{space}", 4, 0}, TallyCase{kSubtracting, 2, 1, 5, 7, 9, "y", 2, 0}),
    [](const ::testing::TestParamInfo<TallyCase>& info) {
      const TallyCase& c = info.param;
      return std::string(c.topic.name) + "_" + std::to_string(c.first) + "_" + std::to_string(c.second) + "_" +
             std::to_string(c.den) + "_entries_" + std::to_string(c.denominator) + "_" + std::to_string(c.numerator) +
             (c.afterEntries[0] == 'y' ? "_shown" : "");
    });

struct ExamplesCase {
  const Topic& topic;
  std::int16_t first, second, den;
  const char* keys;  // every entry, with the space bar or key the walkthrough waits for
  int tried, right;
};

class ExamplesTallyTest : public LessonScreenTest, public ::testing::WithParamInterface<ExamplesCase> {};

TEST_P(ExamplesTallyTest, CountsOneEntryPerStep) {
  const ExamplesCase& c = GetParam();
  std::int16_t tried = 0;
  int right = -1;
  const int status = RunWithKeys(c.keys, [&] {
    c.topic.module->triedCounter = &tried;
    right = c.topic.Work(c.first, c.second, c.den);
    c.topic.module->triedCounter = nullptr;
  });
  EXPECT_EQ(status, 0) << "the walkthrough waited for exactly these keys: " << c.keys;
  EXPECT_EQ(tried, c.tried);
  EXPECT_EQ(right, c.right);
}

// After a reducible sum adding waits for any key, subtracting for the space
// bar; a wrong new denominator waits for the space bar in both.
INSTANTIATE_TEST_SUITE_P(
    LikeFractions, ExamplesTallyTest,
    ::testing::Values(ExamplesCase{kAdding, 1, 2, 5, "3{enter}", 1, 1},
                      ExamplesCase{kAdding, 1, 2, 5, "4{enter}", 1, 0},
                      ExamplesCase{kAdding, 3, 1, 8, "4{enter}x2{enter}1{enter}", 3, 3},
                      ExamplesCase{kAdding, 3, 1, 8, "5{enter}x9{enter}{space}9{enter}", 3, 0},
                      ExamplesCase{kAdding, 3, 1, 8, "4{enter}x8{enter}{space}1{enter}", 3, 2},
                      ExamplesCase{kSubtracting, 2, 1, 5, "2{enter}", 1, 1},
                      ExamplesCase{kSubtracting, 2, 1, 5, "3{enter}", 1, 0},
                      ExamplesCase{kSubtracting, 4, 3, 8, "4{enter}{space}2{enter}1{enter}", 3, 3},
                      ExamplesCase{kSubtracting, 4, 3, 8, "5{enter}{space}9{enter}{space}9{enter}", 3, 0},
                      ExamplesCase{kSubtracting, 4, 3, 8, "4{enter}{space}2{enter}4{enter}", 3, 2}));

}  // namespace
}  // namespace lessons_test
