// Every topic of the catalogue has all it needs: a place in the menus and in
// the record, a name, a lesson in its module, and a worksheet rule, maker and
// layouts where it has a worksheet. A missing piece fails here, not in a run.
#include "catalogue/topic_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "lessons/engine/lesson_modules.h"
#include "worksheets/worksheets.h"

namespace {

using catalogue::kTopics;
using catalogue::TopicEntry;

std::string Named(const TopicEntry& topic) { return topic.name ? topic.name : "(unnamed)"; }

// Walks the table once, counting the level it expects next. Levels 1, 2, 4 in one category would
// fail at the 4, where 3 is expected.
TEST(TopicCatalogue, TopicsFollowTheMenusInTeachingOrder) {
  int category = 1, level = 0;
  for (const TopicEntry& topic : kTopics) {
    // Each category's levels are 1, 2, ... without a gap, the categories in turn.
    if (topic.category != category) {
      EXPECT_EQ(topic.category, category + 1) << Named(topic);
      // Takes over the category found even when it was wrong, so that one gap is not reported
      // again for each topic after it.
      category = topic.category;
      level = 0;
    }
    EXPECT_EQ(topic.level, ++level) << Named(topic);
    EXPECT_LE(topic.level, 4) << Named(topic) << ": the level menu offers four levels";
  }
  // The last category reached must be the last one there is, or categories at the end would have
  // no topics.
  EXPECT_EQ(category, catalogue::kCategoryCount);
  for (int c = 1; c <= catalogue::kCategoryCount; ++c) {
    const catalogue::CategoryEntry* entry = catalogue::CategoryOf(c);
    ASSERT_NE(entry, nullptr);
    EXPECT_LT(std::strlen(entry->title), 32u) << c;
    EXPECT_EQ(std::strlen(entry->reportTitle), 18u) << c << ": the report's headings are all 18 wide";
  }
}

// insert().second is false when the value was already in the set, which is how a repeated name or
// slot shows.
TEST(TopicCatalogue, EveryTopicHasItsOwnNameAndRecordSlot) {
  std::set<std::string> names;
  std::set<int> slots;
  for (const TopicEntry& topic : kTopics) {
    ASSERT_NE(topic.name, nullptr);
    const std::size_t length = std::strlen(topic.name);
    EXPECT_GT(length, 0u);
    EXPECT_LE(length, 28u) << topic.name << ": the progress report pads names to 28";
    EXPECT_TRUE(names.insert(topic.name).second) << topic.name << " twice";
    // The stored record keeps a topic at [category - 1][level - 1].
    EXPECT_EQ(topic.slot, 4 * (topic.category - 1) + (topic.level - 1)) << topic.name;
    // The formula alone does not rule out a clash: category 1 with level 5 and category 2 with
    // level 1 would both give slot 4.
    EXPECT_TRUE(slots.insert(topic.slot).second) << topic.name << ": slot taken";
  }
}

TEST(TopicCatalogue, EveryTopicHasALessonInItsModule) {
  std::set<const lessons::Topic*> taught;
  for (const TopicEntry& topic : kTopics) {
    const lessons::LessonModule& module = lessons::ModuleOf(topic.module);
    // A module holds two neighbouring levels, so in one that starts at level 3, level 4 is entry
    // 1. The assertion below must come before the index is used; it ends the whole test, leaving
    // later topics unchecked.
    const int which = topic.level - module.firstLevel;
    ASSERT_TRUE(which == 0 || which == 1) << Named(topic) << ": its module runs other levels";
    const lessons::Topic* lesson = module.topicRoutines[which];
    ASSERT_NE(lesson, nullptr) << Named(topic);
    EXPECT_NE(lesson->randomProblem, nullptr) << Named(topic);
    EXPECT_NE(lesson->showProblem, nullptr) << Named(topic);
    EXPECT_NE(lesson->routines[0], nullptr) << Named(topic);
    EXPECT_NE(lesson->routines[1], nullptr) << Named(topic);
    // Compares addresses: two topics that point at the same lesson object fail, even if all its
    // routines are present.
    EXPECT_TRUE(taught.insert(lesson).second) << Named(topic) << ": another topic's lesson";
  }
}

TEST(TopicCatalogue, EveryWorksheetTopicHasItsRuleMakerAndLayouts) {
  for (const TopicEntry& topic : kTopics) {
    // A topic without a worksheet must have neither rule nor sheet name. It is skipped after that,
    // because its kind is no index into the layout tables.
    if (topic.sheet == catalogue::SheetKind::kNone) {
      EXPECT_EQ(topic.rule, catalogue::SheetRule::kNone) << Named(topic);
      EXPECT_EQ(topic.sheetName, nullptr) << Named(topic);
      continue;
    }
    const int kind = static_cast<int>(topic.sheet);
    ASSERT_LT(kind, catalogue::kSheetKindCount) << Named(topic);
    // Looking the topic up by its place must lead back to this very entry. If two entries shared a
    // kind and level, at least one would get the other's address.
    EXPECT_EQ(catalogue::FindSheet(kind, topic.level), &topic) << Named(topic) << ": two sheets in one place";
    ASSERT_NE(topic.sheetName, nullptr) << Named(topic);
    // The worksheet menu copies this name into a 32-byte title, which would cut anything longer
    // than 31 characters.
    EXPECT_LT(std::strlen(topic.sheetName), 32u) << Named(topic);
    ASSERT_NE(topic.rule, catalogue::SheetRule::kNone) << Named(topic);
    // The rule is the index here, so the makers' table must keep the order of the rule enum. This
    // finds an empty entry, but not two makers that have changed places.
    EXPECT_NE(worksheets::ProblemMakers[static_cast<int>(topic.rule)], nullptr) << Named(topic);
    EXPECT_NE(worksheets::WorksheetLayouts[kind][topic.level - 1], nullptr) << Named(topic);
    EXPECT_NE(worksheets::AnswerLayouts[kind][topic.level - 1], nullptr) << Named(topic);
  }
}

// Tries places just outside the table, where a look-up has to give null rather than a neighbouring
// entry. Find(3, 3) is a different case: the category exists but has no third level. LevelsOf
// returns a count, so its miss is 0.
TEST(TopicCatalogue, LookUpsMissOutsideTheTable) {
  EXPECT_EQ(catalogue::Find(0, 1), nullptr);
  EXPECT_EQ(catalogue::Find(1, 0), nullptr);
  EXPECT_EQ(catalogue::Find(3, 3), nullptr);
  EXPECT_EQ(catalogue::At(-1), nullptr);
  EXPECT_EQ(catalogue::At(catalogue::kTopicCount), nullptr);
  EXPECT_EQ(catalogue::CategoryOf(catalogue::kCategoryCount + 1), nullptr);
  EXPECT_EQ(catalogue::FindSheet(-1, 1), nullptr) << "the kind of no sheet names none";
  EXPECT_EQ(catalogue::FindSheet(2, 1), nullptr);
  EXPECT_EQ(catalogue::LevelsOf(0), 0);
}

}  // namespace
