// "studat.dat": the pupils' records, 160 bytes each, no header.
#include <bit>
#include <cstring>

#include "platform/machine.h"
#include "records/student_record.h"

namespace records {

// Other copies of the tutor read the same file: the record is kept in memory
// exactly as it is stored.
static_assert(std::endian::native == std::endian::little, "the stored record is little-endian");

StudentRecord currentRecord = {};

namespace {

constexpr char kStudentFile[] = "studat.dat";

char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A name field without a terminator is read as its 16 bytes.
bool SameName(const char (&a)[16], const char (&b)[16]) {
  for (std::size_t i = 0; i < sizeof a; ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
    if (a[i] == '\0') return true;
  }
  return true;
}

bool SamePupil(const StudentRecord& stored) {
  return SameName(stored.lastName, currentRecord.lastName) && SameName(stored.firstName, currentRecord.firstName);
}

bool ReadRecord(dos::FileHandle* file, StudentRecord& record) {
  return dos::Read(file, &record, sizeof record) == sizeof record;
}

bool WriteRecord(dos::FileHandle* file, const StudentRecord& record) {
  return dos::Write(file, &record, sizeof record) == sizeof record;
}

void ReportUnopened(const char* name) { platform::ConsolePrintf("Unable to open file %s.\n", name); }

// The new contents of the file into the temporary file: every stored record
// in its place, the pupil's own replaced (all copies of it), or the pupil
// appended. Gives the name of the file that failed, or null; nothing
// half-copied ever replaces the file.
const char* CopyWithPupil(dos::FileHandle* temporary, const char* temporaryName) {
  dos::File source = dos::Open(kStudentFile, "rb");
  if (!source) {
    // Only a file that is not there makes a file of this pupil alone.
    if (dos::Exists(kStudentFile)) return "studat";
    return WriteRecord(temporary, currentRecord) ? nullptr : temporaryName;
  }
  bool found = false;
  StudentRecord stored;
  while (ReadRecord(source.get(), stored)) {
    const bool pupil = SamePupil(stored);
    found = found || pupil;
    if (!WriteRecord(temporary, pupil ? currentRecord : stored)) return temporaryName;
  }
  // A short read is the end (a trailing fragment is dropped), unless the
  // file could not be read to its end.
  if (dos::ReadFailed(source.get()) || !dos::AtEnd(source.get())) return "studat";
  if (!found && !WriteRecord(temporary, currentRecord)) return temporaryName;
  return nullptr;
}

}  // namespace

int FindStudentRecord() {
  if (!dos::Exists(kStudentFile)) return 0;  // a new pupil
  dos::File file = dos::Open(kStudentFile, "rb");
  if (!file) {
    ReportUnopened("studat");
    return 0;
  }
  StudentRecord stored;
  while (ReadRecord(file.get(), stored)) {
    if (SamePupil(stored)) {
      currentRecord = stored;
      return 1;
    }
  }
  return 0;
}

// The new contents go to a temporary file beside the old one, reach the disk,
// and then replace it in one step: at every instant "studat.dat" holds either
// the old records or the new ones in full.
int SaveStudentRecord() {
  char temporaryName[] = "STMPXXXXXX";
  dos::File temporary = dos::CreateTemporary(temporaryName);
  if (!temporary) {
    ReportUnopened(temporaryName);
    return 0;
  }
  const char* failed = CopyWithPupil(temporary.get(), temporaryName);
  if (!failed && !dos::SyncToDisk(temporary.get())) failed = temporaryName;
  if (!dos::Close(temporary) && !failed) failed = temporaryName;
  if (failed) {
    ReportUnopened(failed);
    dos::Remove(temporaryName);
    return 0;
  }
  if (!dos::Rename(temporaryName, kStudentFile)) {
    ReportUnopened("studat");
    dos::Remove(temporaryName);
    return 0;
  }
  return 1;
}

}  // namespace records
