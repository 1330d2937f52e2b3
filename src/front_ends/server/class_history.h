// A class's history.csv beside its studat.dat, as the server reaches it:
// every change made under the class's lock (the one its saves take), reads
// made without it, since a reader never changes the file and an append is
// whole lines.
#pragma once

#include <ctime>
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
  history::ReadResult Read(std::time_t now) const;

  const std::string& Folder() const { return folder_; }
  std::string Path() const;

 private:
  std::string folder_;
  int lockWaitMs_;
};

}  // namespace class_server
