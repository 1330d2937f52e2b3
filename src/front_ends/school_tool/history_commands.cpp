// The class's history as the school keeps it: old lines pruned from every class.
#include <cstdio>
#include <ctime>

#include "front_ends/school_tool/class_records.h"
#include "front_ends/school_tool/tool.h"

namespace school_tool {

namespace {

constexpr long kMostDays = 100000;  // some 270 years: more is a mistyped number

bool ReadDays(const std::string& text, long& days) {
  // Six characters are enough for 100000 and keep the sum at 999999 or less, so it cannot overflow
  // before the limit is tested.
  if (text.empty() || text.size() > 6) return false;
  days = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // "365" builds up as 3, 36, 365.
    days = days * 10 + (c - '0');
  }
  return days <= kMostDays;
}

}  // namespace

int PruneHistory(Tool& tool) {
  long days = 0;
  if (!tool.call.Has("--older-than") || !ReadDays(tool.call.values["--older-than"], days))
    return Fail(kBadInput, "prune needs --older-than DAYS, a whole number of days");
  std::vector<school::ClassEntry> classes;
  const school::Answer answer = tool.directory->Classes(classes);
  if (!answer.ok()) return Refuse(answer);
  // One moment is fixed for all the classes: 30 days puts it 2592000 seconds back, and 0 days at
  // the present.
  const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
  int status = kDone;
  for (const school::ClassEntry& entry : classes) {
    const auto records = OpenClass(tool, entry.name, true);
    // An unlocked class is not touched and counts as a failure.
    const int dropped = records->locked() ? records->PruneHistory(before) : -1;
    if (dropped < 0) {
      // The failing status is kept while the remaining classes are still pruned, so one class in
      // use does not hold up the others.
      status = Fail(kCannot, "cannot prune the history of class " + entry.name);
      continue;
    }
    std::printf("class %s: %d lines pruned\n", entry.name.c_str(), dropped);
  }
  return status;
}

}  // namespace school_tool
