// A class's records as the tool reads and erases them. In a school folder
// the class is its own folder, DIR/CLASS, as the tutors that share it keep
// it: its "studat.dat" read, and pupils erased, in turn with their saves
// under the class's lock, held for as long as this object lives. In the
// district's database each change is a transaction of its own.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "front_ends/classroom/class_folder.h"
#include "front_ends/classroom/class_table.h"
#include "history/history_line.h"

namespace school_tool {

class ClassRecords {
 public:
  virtual ~ClassRecords() = default;
  virtual bool locked() const = 0;
  // False when the class's records are there but cannot be read.
  virtual bool Read(std::vector<classroom::PupilRow>& rows) = 0;
  // Every copy of the pupil erased, with the history and every damaged copy
  // of the class file that holds the names. Adds a line to `erased` for
  // each; false with the reason when the records could not be changed.
  virtual bool Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased,
                     std::string& reason) = 0;
  // The class's records removed with it (`folderLeft` says so when a
  // folder holding other files stays).
  virtual bool RemoveFiles(bool& folderLeft, std::string& reason) = 0;
  // The pupil's lines of the class's history, in the order they were kept.
  virtual std::vector<history::Line> HistoryOf(const std::string& last, const std::string& first) = 0;
  // The lines stamped before `before` taken out; how many, or -1 when the
  // history could not be changed.
  virtual int PruneHistory(std::time_t before) = 0;
};

// A class of a school folder, through the eraser every school program shares.
class FolderClass final : public ClassRecords {
 public:
  // Takes the class's lock (within 10 s) when `lock`; else reads in turn
  // when it can, as a reader does.
  FolderClass(const std::string& folder, bool lock);

  bool locked() const override;
  bool Read(std::vector<classroom::PupilRow>& rows) override;
  bool Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased,
             std::string& reason) override;
  bool RemoveFiles(bool& folderLeft, std::string& reason) override;

  // The pupil's lines of "history.csv" (read as a reader does).
  std::vector<history::Line> HistoryOf(const std::string& last, const std::string& first) override;
  // The lines stamped before `before` taken out, under the lock; how many,
  // or -1 when the file could not be rewritten.
  int PruneHistory(std::time_t before) override;

 private:
  std::string folder_;
  classroom::ClassFolder class_;
};

}  // namespace school_tool
