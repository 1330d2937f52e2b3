// A class's records as the tool reads and erases them. In a school folder
// the class is its own folder, DIR/CLASS, as the tutors that share it keep
// it: its "studat.dat" read, and pupils erased, in turn with their saves
// under the class's lock, held for as long as this object lives. In the
// district's database each change is a transaction of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "front_ends/classroom/class_table.h"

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
};

// The whole of a host file; false when it is there and cannot be read (a
// file that is not there reads as empty).
bool ReadHostFile(const std::string& path, std::vector<std::uint8_t>& bytes);
// The file at `path` in `folder` replaced whole by `bytes`: written beside
// it, synced, renamed over it, the folder synced.
bool ReplaceHostFile(const std::string& folder, const std::string& path, const std::vector<std::uint8_t>& bytes);

class FolderClass final : public ClassRecords {
 public:
  // Takes the class's lock (within 10 s) when `lock`; else reads in turn
  // when it can, as a reader does.
  FolderClass(const std::string& folder, bool lock);
  ~FolderClass() override;
  FolderClass(const FolderClass&) = delete;
  FolderClass& operator=(const FolderClass&) = delete;

  bool locked() const override;
  // False when "studat.dat" is there but cannot be read.
  bool Read(std::vector<classroom::PupilRow>& rows) override;
  bool Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased,
             std::string& reason) override;
  // "studat.dat", its leftovers and lock removed, and the folder when
  // nothing else is in it.
  bool RemoveFiles(bool& folderLeft, std::string& reason) override;

 private:
  struct Held;
  std::string folder_;
  std::unique_ptr<Held> held_;
};

}  // namespace school_tool
