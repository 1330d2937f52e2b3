// A class's own folder, DIR/CLASS, as the tutors that share it keep it:
// its "studat.dat" read, and pupils erased, in turn with their saves under
// the class's lock, held for as long as this object lives. The only file of
// the tool that reaches the records.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "front_ends/classroom/class_table.h"
#include "history/history_line.h"

namespace school_tool {

class ClassRecords {
 public:
  // Takes the class's lock (within 10 s) when `lock`; else reads in turn
  // when it can, as a reader does.
  ClassRecords(const std::string& folder, bool lock);
  ~ClassRecords();
  ClassRecords(const ClassRecords&) = delete;
  ClassRecords& operator=(const ClassRecords&) = delete;

  bool locked() const;
  // False when "studat.dat" is there but cannot be read.
  bool Read(std::vector<classroom::PupilRow>& rows);
  // Every copy of the pupil taken out of "studat.dat", and every damaged
  // copy of the file that holds the names removed. Adds a line to `erased`
  // for each; false with the reason when a file could not be changed.
  bool Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased, std::string& reason);
  // "studat.dat", its leftovers and lock removed, and the folder when
  // nothing else is in it (`folderLeft` says so when it is not).
  bool RemoveFiles(bool& folderLeft, std::string& reason);

  // The pupil's lines of "history.csv" (read as a reader does).
  std::vector<history::Line> HistoryOf(const std::string& last, const std::string& first);
  // The pupil's lines taken out of "history.csv", under the lock; a line to
  // `erased` when there were any.
  bool EraseHistory(const std::string& last, const std::string& first, std::vector<std::string>& erased,
                    std::string& reason);
  // The lines stamped before `before` taken out, under the lock; how many,
  // or -1 when the file could not be rewritten.
  int PruneHistory(std::time_t before);

 private:
  struct Held;
  std::string folder_;
  std::unique_ptr<Held> held_;
};

}  // namespace school_tool
