// The topics the tutor teaches, one entry each, in the order the lessons
// teach them. Everything that names or counts a topic reads it here: the
// menus and the verdict, the record's slots and the progress report, the
// worksheets, the class views, the page, the class server's requests. The
// code of a topic stays with its subsystem, which looks it up by the ids an
// entry names (its lesson module, its worksheet rule).
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

namespace catalogue {

// The lesson modules, each of which runs two topics of one category; the
// lessons keep their modules in this order.
enum class LessonModuleId : std::uint8_t {
  kAddLikeFractions,
  kCarryFractions,
  kSubtractLikeFractions,
  kFromWholeFractions,
  kMixedNumerals,
};
constexpr int kLessonModuleCount = 5;

// The worksheet kinds of the worksheet menu, as the worksheets count them.
enum class SheetKind : std::int8_t { kNone = -1, kAdding = 0, kSubtracting = 1 };
constexpr int kSheetKindCount = 2;

// How a worksheet draws its problems; the worksheets keep one maker a rule
// in this order. Subtracting like fractions draws as adding does and reads
// the pair as (num1 + num2) - num2.
enum class SheetRule : std::uint8_t {
  kNone,
  kLikeSum,
  kUnlikeSum,
  kLikeCarrying,
  kUnlikeCarrying,
  kUnlikeDifference,
  kWholeMinusFraction,
  kMixedMinusFraction,
};
constexpr int kSheetRuleCount = 8;

struct CategoryEntry {
  const char* title;        // the lesson's heading
  const char* reportTitle;  // the progress report's heading, padded to 18
};

struct TopicEntry {
  std::int8_t category;  // 1 to kCategoryCount
  std::int8_t level;     // 1 to 4 within its category
  std::int8_t slot;      // its place in the stored record, [slot / 4][slot % 4]
  const char* name;      // the level menu, the verdict, the report, the class views
  LessonModuleId module;
  SheetKind sheet;
  const char* sheetName;  // the worksheet level menu and the sheet header
  SheetRule rule;
};

inline constexpr CategoryEntry kCategories[] = {
    {"Adding Fractions", "Adding Fractions  "},
    {"Subtracting Fractions", "Subtract Fractions"},
    {"Mixed Numerals", "Mixed Numerals    "},
};
inline constexpr int kCategoryCount = static_cast<int>(std::size(kCategories));

inline constexpr TopicEntry kTopics[] = {
    {1, 1, 0, "Adding Like Fractions", LessonModuleId::kAddLikeFractions, SheetKind::kAdding, "Like Fractions",
     SheetRule::kLikeSum},
    {1, 2, 1, "Adding Unlike Fractions", LessonModuleId::kAddLikeFractions, SheetKind::kAdding, "Unlike Fractions",
     SheetRule::kUnlikeSum},
    {1, 3, 2, "Carrying Like Fractions", LessonModuleId::kCarryFractions, SheetKind::kAdding, "Like Fractions-Carrying",
     SheetRule::kLikeCarrying},
    {1, 4, 3, "Carrying Unlike Fractions", LessonModuleId::kCarryFractions, SheetKind::kAdding,
     "Unlike Fractions-Carrying", SheetRule::kUnlikeCarrying},
    {2, 1, 4, "Subtracting Like Fractions", LessonModuleId::kSubtractLikeFractions, SheetKind::kSubtracting,
     "Like Fractions", SheetRule::kLikeSum},
    {2, 2, 5, "Subtracting Unlike Fractions", LessonModuleId::kSubtractLikeFractions, SheetKind::kSubtracting,
     "Unlike Fractions", SheetRule::kUnlikeDifference},
    {2, 3, 6, "Fractions from Whole Numbers", LessonModuleId::kFromWholeFractions, SheetKind::kSubtracting,
     "Whole - Fraction", SheetRule::kWholeMinusFraction},
    {2, 4, 7, "Fractions from Mixed Numbers", LessonModuleId::kFromWholeFractions, SheetKind::kSubtracting,
     "Mixed Number - Fraction", SheetRule::kMixedMinusFraction},
    {3, 1, 8, "Adding Mixed Numbers", LessonModuleId::kMixedNumerals, SheetKind::kNone, nullptr, SheetRule::kNone},
    {3, 2, 9, "Subtracting Mixed Numbers", LessonModuleId::kMixedNumerals, SheetKind::kNone, nullptr, SheetRule::kNone},
};
inline constexpr int kTopicCount = static_cast<int>(std::size(kTopics));

// The record holds 4 x 4 places, and a set of topics is a 16-bit mask.
constexpr int kRecordSlots = 16;
static_assert(kTopicCount <= kRecordSlots, "every topic has a place in the record and a bit of a mask");

// How many levels the category's menu offers (0 for no such category).
constexpr int LevelsOf(int category) {
  int levels = 0;
  for (const TopicEntry& topic : kTopics) levels += topic.category == category ? 1 : 0;
  return levels;
}

// The topic's index (its place in kTopics, its bit in a set of topics), or
// -1 when no topic has that place.
int IndexOf(int category, int level);
// The entry, or null.
const TopicEntry* At(int index);
const TopicEntry* Find(int category, int level);
// The topic a worksheet of that kind and level prints, or null.
const TopicEntry* FindSheet(int kind, int level);
// The category's entry, or null.
const CategoryEntry* CategoryOf(int category);

// A topic index as written in a request: decimal digits only, no sign or
// spaces, one of the indexes the catalogue holds.
bool ParseIndex(std::string_view text, int& index);

}  // namespace catalogue
