/*
 * Looks up topics and categories in the constant tables, by scan or by checked index; Find relies
 * on At turning the -1 of a failed IndexOf into null.
 */
#include "catalogue/topic_catalogue.h"

namespace catalogue {

int IndexOf(int category, int level) {
  for (int index = 0; index < kTopicCount; ++index) {
    if (kTopics[index].category == category && kTopics[index].level == level) return index;
  }
  return -1;
}

const TopicEntry* At(int index) { return index >= 0 && index < kTopicCount ? &kTopics[index] : nullptr; }

const TopicEntry* Find(int category, int level) { return At(IndexOf(category, level)); }

const TopicEntry* FindSheet(int kind, int level) {
  for (const TopicEntry& topic : kTopics) {
    // Without the kNone test, a kind of -1 would match topics that have no worksheet.
    if (topic.sheet != SheetKind::kNone && static_cast<int>(topic.sheet) == kind && topic.level == level) return &topic;
  }
  return nullptr;
}

const CategoryEntry* CategoryOf(int category) {
  return category >= 1 && category <= kCategoryCount ? &kCategories[category - 1] : nullptr;
}

bool ParseIndex(std::string_view text, int& index) {
  // More digits than any index has are refused before they can overflow.
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value >= kTopicCount) return false;
  // Written only on success, so a refused text leaves the caller's index alone; leading zeros
  // pass, as "007" gives 7.
  index = value;
  return true;
}

}  // namespace catalogue
