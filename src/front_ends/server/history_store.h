// Where a class's history is kept, as the server's routes, its pages and
// its nightly prune reach it: a history.csv beside the class's records
// (ClassHistory) or any other store that keeps the same lines. Each may be
// called from many threads at once.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "history/history_file.h"

namespace class_server {

enum class HistoryOutcome { Kept, LockNotHad, Failed };

class HistoryStore {
 public:
  virtual ~HistoryStore() = default;

  // The lines the store does not hold yet, kept for good; `added` gets how
  // many were new (a line already kept is never added again).
  virtual HistoryOutcome Add(const std::vector<history::Line>& lines, int& added) const = 0;
  // Every line dated before `before` dropped; `dropped` gets how many.
  virtual HistoryOutcome Prune(std::time_t before, int& dropped) const = 0;
  // The history as it is now, read past what cannot be read (never changed).
  virtual std::shared_ptr<const history::ReadResult> Read(std::time_t now) const = 0;
  // Where it is kept, for a line of the log.
  virtual std::string Where() const = 0;
};

}  // namespace class_server
