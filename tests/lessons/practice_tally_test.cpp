// What one Practice problem adds to the run's tried count and to the right
// count, for both like-fraction topics.
#include <string>

#include "lesson_screen_fixture.h"
#include "lessons/topics.h"

namespace lessons_test {
namespace {

using Practice = int (*)(std::int16_t, std::int16_t, std::int16_t, int);

struct Topic {
  const char* name;
  Practice practice;
  lessons::LessonModule* module;
};
const Topic kAdding{"adding", AddLikeFractions::PracticeAddingLike, &AddLikeFractions::module};
const Topic kSubtracting{"subtracting", SubtractLikeFractions::PracticeSubtractingLike,
                         &SubtractLikeFractions::module};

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
    right = c.topic.practice(c.first, c.second, c.den, lessons::kPractice);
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
        TallyCase{kAdding, 1, 2, 5, 5, 3, "", 2, 2},
        TallyCase{kAdding, 1, 2, 5, 5, 9, "n", 2, 1},
        TallyCase{kAdding, 1, 2, 5, 7, 9, "n", 2, 0},
        TallyCase{kAdding, 1, 2, 5, 0, 3, "n", 2, 1},  // a 0 is wrong like any other
        TallyCase{kAdding, 3, 1, 8, 2, 1, "", 2, 2},
        TallyCase{kAdding, 3, 1, 8, 8, 1, "n", 3, 2},
        TallyCase{kAdding, 3, 1, 8, 2, 4, "n", 3, 2},
        TallyCase{kAdding, 3, 1, 8, 8, 4, "", 4, 2},  // "You forgot to reduce.", no offer
        TallyCase{kAdding, 3, 1, 8, 7, 1, "n", 3, 1},
        TallyCase{kAdding, 3, 1, 8, 7, 4, "n", 4, 1},
        TallyCase{kAdding, 3, 1, 8, 7, 9, "n", 4, 0},
        TallyCase{kAdding, 3, 1, 8, 7, 9, "y{space}", 4, 0},  // the walkthrough counts nothing
        TallyCase{kAdding, 1, 2, 5, 7, 9, "y", 2, 0},
        TallyCase{kSubtracting, 2, 1, 5, 5, 2, "", 2, 2},
        TallyCase{kSubtracting, 2, 1, 5, 5, 9, "n", 2, 1},
        TallyCase{kSubtracting, 2, 1, 5, 7, 9, "n", 2, 0},
        TallyCase{kSubtracting, 4, 3, 8, 2, 1, "", 2, 2},
        TallyCase{kSubtracting, 4, 3, 8, 8, 1, "n", 3, 2},
        TallyCase{kSubtracting, 4, 3, 8, 2, 4, "n", 3, 2},
        TallyCase{kSubtracting, 4, 3, 8, 8, 4, "", 4, 2},
        TallyCase{kSubtracting, 4, 3, 8, 7, 1, "n", 3, 1},
        TallyCase{kSubtracting, 4, 3, 8, 2, 9, "n", 3, 1},
        TallyCase{kSubtracting, 4, 3, 8, 7, 4, "n", 4, 1},
        TallyCase{kSubtracting, 4, 3, 8, 7, 9, "n", 4, 0},
        TallyCase{kSubtracting, 4, 3, 8, 7, 9, "y{space}", 4, 0},
        TallyCase{kSubtracting, 2, 1, 5, 7, 9, "y", 2, 0}),
    [](const ::testing::TestParamInfo<TallyCase>& info) {
      const TallyCase& c = info.param;
      return std::string(c.topic.name) + "_" + std::to_string(c.first) + "_" + std::to_string(c.second) + "_" +
             std::to_string(c.den) + "_entries_" + std::to_string(c.denominator) + "_" +
             std::to_string(c.numerator) + (c.afterEntries[0] == 'y' ? "_shown" : "");
    });

}  // namespace
}  // namespace lessons_test
