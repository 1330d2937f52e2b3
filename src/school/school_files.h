// The files of a school folder's ".school": tables of tab-separated text,
// each replaced whole (a temporary file beside it, synced, renamed over
// it), and the lock through which programs sharing the school change them
// in turn.
#pragma once

#include <fcntl.h>

#include <string>
#include <vector>

namespace school::files {

using Row = std::vector<std::string>;

// The rows of a table after its header line; a file that is not there
// has none. False when it is there but cannot be read.
bool ReadTable(const std::string& path, std::vector<Row>& rows);
// Writes header and rows (no field may hold a tab or line end) in place of
// the file; false with errno's reason when it could not.
bool WriteTable(const std::string& path, const char* header, const std::vector<Row>& rows, std::string& reason);

// A folder only its owner may enter: made when missing, refused when it is
// a link or no folder.
bool MakePrivateFolder(const std::string& path, std::string& reason);

// Held while the school changes: a record lock on the lock file, and a
// mutex for the threads of this program (record locks belong to the
// process).
class SchoolLock {
 public:
  SchoolLock(const std::string& path, int waitMs);
  ~SchoolLock();
  SchoolLock(const SchoolLock&) = delete;
  SchoolLock& operator=(const SchoolLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  bool inProgram_ = false;
};

}  // namespace school::files
