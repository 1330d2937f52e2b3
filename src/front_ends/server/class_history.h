// A class's history.csv beside its studat.dat, as the server reaches it:
// every change made under the class's lock (the one its saves take). What
// was read is kept and, while the file only grows, only its new lines are
// read the next time, so that a page or a post costs the lines added since.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "history/history_file.h"

namespace class_server {

enum class HistoryOutcome { Kept, LockNotHad, Failed };

class ClassHistory {
 public:
  explicit ClassHistory(std::string folder = ".", int lockWaitMs = 10000);

  // The lines the file does not hold yet, appended and on disk; `added`
  // gets how many were new.
  HistoryOutcome Add(const std::vector<history::Line>& lines, int& added) const;
  // Every line dated before `before` dropped; `dropped` gets how many.
  HistoryOutcome Prune(std::time_t before, int& dropped) const;
  // The file as it is now, read past what cannot be read (never changed).
  std::shared_ptr<const history::ReadResult> Read(std::time_t now) const;

  std::string Path() const;

  struct Cache;

 private:
  std::string folder_;
  int lockWaitMs_;
  std::shared_ptr<Cache> cache_;
};

}  // namespace class_server
