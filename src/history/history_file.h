// history.csv beside a class's studat.dat. A save only appends: one write a
// line, then fdatasync; an append first cuts off a tail that a crash left
// without its line end. Only a prune or a delete rewrites the file, whole,
// through a temporary file and a rename. The caller holds the class's lock
// for every change; readers never change the file.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "history/history_line.h"

namespace history {

inline constexpr const char* kFileName = "history.csv";
// A reader looks at no more than the file's last 256 MiB.
inline constexpr std::uint64_t kReadLimit = 256ull << 20;

// Appends the lines (the header first into an empty file). False, with
// errno set, when the file cannot be opened, cut or written.
bool AppendLines(const std::string& path, const std::vector<Line>& lines);

// Appends those of the lines that the file does not already hold, so that a
// sender that sends again doubles nothing. Returns how many it appended, or
// -1 on failure.
int AppendNewLines(const std::string& path, const std::vector<Line>& lines);

struct ReadResult {
  std::vector<Line> lines;
  int unreadable = 0;    // lines of another width or with a field that does not parse
  int torn = 0;          // a last line without its line end
  int aheadOfClock = 0;  // lines stamped more than a day after `now`
  bool headCut = false;  // the file was longer than the limit: only its tail was read
  bool opened = false;   // false when there is no file, or it could not be read
};

// Every line of the file, read past what cannot be read; the lines ahead of
// the clock are kept and counted.
ReadResult ReadLines(const std::string& path, std::time_t now, std::uint64_t limit = kReadLimit);

// Rewrites the file with only the lines `keep` says yes to; returns how many
// were dropped, or -1 on failure (the file then stays as it was).
int RewriteLines(const std::string& path, const std::function<bool(const Line&)>& keep);

}  // namespace history
