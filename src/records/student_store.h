// "studat.dat" as every program that shares it reads and writes it: whole
// records only, saves taking turns through the lock file, and at every
// instant either the old records or the new ones in full on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/student_records.h"

namespace records {

// How long a save waits for the others before it gives up.
constexpr int kLockWaitMs = 10000;

struct PupilSave {
  StudentRecord record;
  TopicMask topics;  // the topics run since the pupil signed in
};

enum class SaveOutcome {
  Saved,            // on disk, the folder synced
  LockNotHad,       // the other saves did not let go in time
  FileUnreadable,   // "studat.dat" is there but cannot be read to its end
  TemporaryFailed,  // the temporary file could not be made, written or synced
  ReplaceFailed,    // the rename over "studat.dat", or the folder's sync, failed
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Saved;
  char temporaryName[16] = {};
  // The name "Unable to open file %s." tells the pupil.
  const char* FailedName() const;
};

// The file as it is now, empty when there is none. False when it is there
// but cannot be read to its end.
bool ReadStudentFile(std::vector<std::uint8_t>& bytes);

// The same, read in turn with the saves when the lock can be had (a
// network share then shows the newest file), else as it stands: a rename
// puts every new file in place whole.
bool ReadStudentFileInTurn(std::vector<std::uint8_t>& bytes);

// The first stored record of the pupil named in `names`, read in turn: 1
// found, 0 not there, -1 when the file cannot be read.
int LookUpPupil(const StudentRecord& names, StudentRecord& found);

// Under the lock: removes the leftovers of saves that died, reads the file
// as it is now, saves each pupil in turn with the per-topic rule, and
// replaces the file. saved[i] (when not null) gets the record as it now
// stands in the file. The file is as it was unless the outcome is Saved (or
// ReplaceFailed in the folder's sync, after the rename).
SaveResult SaveIntoStudentFile(const PupilSave* saves, std::size_t count, StudentRecord* saved, int lockWaitMs);

}  // namespace records
