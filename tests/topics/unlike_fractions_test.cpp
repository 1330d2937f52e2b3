// Adding and subtracting unlike fractions: the worked examples on a lesson
// screen, in every mode.
#include <gtest/gtest.h>

#include "lesson_desk.h"
#include "lessons/topic_problems.h"
#include "lessons/topics.h"

namespace {

using topics_test::CentredAt;
using topics_test::LessonDesk;

constexpr int kDemonstration = 0, kExamplesWithHelp = 1, kPractice = 2;

TEST(AddingUnlikeFractions, ExamplesWithHelpAllRightPraisesEachStep) {
  // 1/2 + 1/3: LCD 6, numerators 3 and 2, sum 5/6 with nothing to reduce.
  LessonDesk desk("6{enter}{space}3{enter}{space}2{enter}{space}5{enter}");
  ASSERT_EQ(desk.Run(AddLikeFractions::module, [] { return AddLikeFractions::PresentAddingUnlike(kExamplesWithHelp, 1, 2, 1, 3); }), 0) << desk.Text();
  EXPECT_EQ(desk.Right(), 4);
  EXPECT_EQ(desk.Tried(), 4);
  EXPECT_TRUE(desk.Said("Nice going!")) << desk.Text();
  EXPECT_TRUE(CentredAt(desk.Last(), "5", 9, 31, '3')) << desk.Text();
}

}  // namespace
