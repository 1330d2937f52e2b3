// The class's "history.csv" as the school keeps it: a pupil's lines shown,
// and the old lines of the class pruned. Changes are made whole,
// under the class's lock, through a temporary file and a rename.
#include <strings.h>

#include <ctime>

#include "front_ends/school_tool/class_records.h"
#include "history/history_file.h"

namespace school_tool {

namespace {

bool Of(const history::Line& line, const std::string& last, const std::string& first) {
  return ::strcasecmp(line.last.c_str(), last.c_str()) == 0 && ::strcasecmp(line.first.c_str(), first.c_str()) == 0;
}

}  // namespace

std::vector<history::Line> FolderClass::HistoryOf(const std::string& last, const std::string& first) {
  std::vector<history::Line> lines;
  for (history::Line& line : history::ReadLines(folder_ + "/" + history::kFileName, std::time(nullptr)).lines)
    if (Of(line, last, first)) lines.push_back(std::move(line));
  return lines;
}

int FolderClass::PruneHistory(std::time_t before) {
  return history::RewriteLines(folder_ + "/" + history::kFileName, [before](const history::Line& line) {
    const std::optional<std::time_t> when = history::ParseTime(line.time);
    return !when || *when >= before;
  });
}

}  // namespace school_tool
