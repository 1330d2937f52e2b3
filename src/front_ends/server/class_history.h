// A class's history.csv beside its studat.dat, as the server reaches it:
// every change made under the class's lock (the one its saves take). What
// was read is kept and, while the file only grows, only its new lines are
// read the next time, so that a page or a post costs the lines added since.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "front_ends/server/history_store.h"
#include "history/history_file.h"

namespace class_server {

class ClassHistory : public HistoryStore {
 public:
  explicit ClassHistory(std::string folder = ".", int lockWaitMs = 10000);

  // Appended and on disk before it answers.
  HistoryOutcome Add(const std::vector<history::Line>& lines, int& added) const override;
  // The file rewritten whole.
  HistoryOutcome Prune(std::time_t before, int& dropped) const override;
  std::shared_ptr<const history::ReadResult> Read(std::time_t now) const override;
  std::string Where() const override { return Path(); }

  std::string Path() const;

  struct Cache;

 private:
  std::string folder_;
  int lockWaitMs_;
  std::shared_ptr<Cache> cache_;
};

}  // namespace class_server
