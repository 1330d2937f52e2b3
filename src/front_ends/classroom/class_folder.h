// A class's own folder, DIR/CLASS, as the tutors that share it keep it:
// its "studat.dat" read, and pupils erased, in turn with their saves under
// the class's lock, held for as long as this object lives. What the school's
// programs (calcuvane-school, the school's server) erase through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "front_ends/classroom/class_table.h"

namespace classroom {

// The whole of a host file; false when it is there and cannot be read (a
// file that is not there reads as empty).
bool ReadHostFile(const std::string& path, std::vector<std::uint8_t>& bytes);
// The file at `path` in `folder` replaced whole by `bytes`: written beside
// it as a temporary file, synced, renamed over it, the folder synced.
bool ReplaceHostFile(const std::string& folder, const std::string& path, const std::vector<std::uint8_t>& bytes);

class ClassFolder {
 public:
  // Takes the class's lock (within 10 s) when `lock`; else reads in turn
  // when it can, as a reader does.
  ClassFolder(const std::string& folder, bool lock);
  ~ClassFolder();
  ClassFolder(const ClassFolder&) = delete;
  ClassFolder& operator=(const ClassFolder&) = delete;

  bool locked() const;
  // False when "studat.dat" is there but cannot be read.
  bool Read(std::vector<PupilRow>& rows);
  // Every copy of the pupil taken out of "studat.dat", the pupil's lines
  // out of "history.csv", and every damaged copy of the class file that
  // holds the names removed. Adds a line to `erased`
  // for each; false with the reason when a file could not be changed.
  bool Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased, std::string& reason);
  // "studat.dat", "history.csv", the leftovers and the lock removed, and the folder when
  // nothing else is in it (`folderLeft` says so when it is not).
  bool RemoveFiles(bool& folderLeft, std::string& reason);

 private:
  struct Held;
  std::string folder_;
  std::unique_ptr<Held> held_;
};

}  // namespace classroom
