// The class's records in one folder, as every program that shares it keeps
// them (the tutor on each computer, the class server, the class tools):
// "studat.dat" of whole records, saves taking turns through the lock file
// "studat.lck" beside it, and at every instant either the old records or the
// new ones in full on disk. Reached by host path; the store keeps only its
// folder and options, so many may be open at once, each used from any
// number of threads.
#pragma once

#include <functional>
#include <string>

#include "records/class_records.h"

namespace records {

// How long a save waits for the others before it gives up.
constexpr int kLockWaitMs = 10000;

struct FolderOptions {
  int lockWaitMs = kLockWaitMs;
  // Told, in one line, when the store kept a damaged class file aside (its
  // host path in the line); the tutor leaves this empty, a server logs it.
  std::function<void(const std::string& line)> report;
};

class FolderRecords final : public ClassRecords {
 public:
  explicit FolderRecords(std::string folder, FolderOptions options = {});

  LookUpOutcome LookUpPupil(const StudentRecord& names, StudentRecord& found) override;
  SaveResult SavePupils(const PupilSave* saves, std::size_t count, StudentRecord* saved) override;
  // Read in turn with the saves when the lock can be had (a network share
  // then shows the newest file), else as it stands: a rename puts every new
  // file in place whole.
  bool ReadClass(std::vector<std::uint8_t>& bytes) override;
  // Appended to "history.csv" beside the records, under their lock; a line
  // of another form is dropped.
  void AddToHistory(const char* line) override;

  const std::string& Folder() const { return folder_; }

 private:
  std::string PathOf(const char* dosName) const;
  SaveOutcome Replace(const std::vector<std::uint8_t>& bytes, char (&temporaryName)[16]) const;

  const std::string folder_;
  const FolderOptions options_;
};

// Under the lock, a class file that is not a whole number of records is
// copied whole beside it, as "studat.dat.damaged-YYYYMMDD-HHMMSS" (a number
// added when that name is taken), before a save leaves its fragment out.
// False when the copy could not be made; `copy` gets its host path.
bool KeepDamagedFile(const std::string& folder, const std::vector<std::uint8_t>& bytes, std::string& copy);

}  // namespace records
