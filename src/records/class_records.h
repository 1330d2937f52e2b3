// A class's records, as the tutor, the class server and the class tools
// reach them, wherever they are kept: look up a pupil, save pupils' topics,
// read the class, add to its history. A store is opened on its folder or
// class and keeps no state of the program's, so one program may hold many
// and use each from several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/student_records.h"

namespace records {

struct PupilSave {
  StudentRecord record;
  TopicMask topics;  // the topics run since the pupil signed in
};

enum class LookUpOutcome {
  Found,
  NotThere,    // a new pupil
  Unreadable,  // the class's records cannot be read now
};

enum class SaveOutcome {
  Saved,            // kept for good (on a disk: written and synced)
  LockNotHad,       // the other saves did not let go in time
  FileUnreadable,   // the records are there but cannot be read whole (or kept aside when damaged)
  TemporaryFailed,  // the temporary file could not be made, written or synced
  ReplaceFailed,    // the new records could not be put in place, or may not last
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Saved;
  char temporaryName[16] = {};
  // The name "Unable to open file %s." tells the pupil.
  const char* FailedName() const;
};

class ClassRecords {
 public:
  virtual ~ClassRecords() = default;

  // The first stored record of the pupil named in `names` (last and first
  // name as SamePupil compares them).
  virtual LookUpOutcome LookUpPupil(const StudentRecord& names, StudentRecord& found) = 0;

  // Saves each pupil in turn by the per-topic rule (SaveIntoFile): only the
  // topics of each save are written over what is stored now. saved[i] (when
  // not null) gets the record as it now stands. Nothing is changed unless
  // the outcome is Saved (or ReplaceFailed after the new records went in).
  virtual SaveResult SavePupils(const PupilSave* saves, std::size_t count, StudentRecord* saved) = 0;

  // The whole class as "studat.dat" holds it, empty when there is none;
  // false when it cannot be read.
  virtual bool ReadClass(std::vector<std::uint8_t>& bytes) = 0;

  // One line of the class's history (a save's results over time). A store
  // that keeps no history takes the line and drops it.
  virtual void AddToHistory(const char* line) = 0;
};

}  // namespace records
