#include "records/student_store.h"

#include <cstring>

#include "platform/machine.h"

namespace records {

namespace {

constexpr std::size_t kReadChunk = 16384;

// Under the lock no other save is running, so a temporary file left in the
// folder belongs to a save that died before its rename.
void RemoveLeftovers() {
  for (const std::string& name : dos::FindFiles(kTemporaryPattern)) dos::Remove(name.c_str());
}

// The new contents to a temporary file beside the old one, on the disk
// before the rename puts them in its place in one step.
SaveOutcome ReplaceStudentFile(const std::vector<std::uint8_t>& bytes, char (&temporaryName)[16]) {
  std::memcpy(temporaryName, kTemporaryTemplate, sizeof kTemporaryTemplate);
  dos::File temporary = dos::CreateTemporary(temporaryName);
  if (!temporary) return SaveOutcome::TemporaryFailed;
  bool written = bytes.empty() || dos::Write(temporary.get(), bytes.data(), bytes.size()) == bytes.size();
  written = written && dos::SyncToDisk(temporary.get());
  written = dos::Close(temporary) && written;
  if (!written) {
    dos::Remove(temporaryName);
    return SaveOutcome::TemporaryFailed;
  }
  if (!dos::Rename(temporaryName, kStudentFileName)) {
    dos::Remove(temporaryName);
    return SaveOutcome::ReplaceFailed;
  }
  return dos::SyncFolderOf(kStudentFileName) ? SaveOutcome::Saved : SaveOutcome::ReplaceFailed;
}

}  // namespace

const char* SaveResult::FailedName() const {
  return outcome == SaveOutcome::TemporaryFailed ? temporaryName : "studat";
}

bool ReadStudentFile(std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  dos::File file = dos::Open(kStudentFileName, "rb");
  // Only a file that is not there is an empty class.
  if (!file) return !dos::Exists(kStudentFileName);
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kReadChunk);
    const std::size_t got = dos::Read(file.get(), bytes.data() + had, kReadChunk);
    bytes.resize(had + got);
    if (got < kReadChunk) break;
  }
  // A short read is the end, unless the file could not be read to its end.
  return !dos::ReadFailed(file.get()) && dos::AtEnd(file.get());
}

bool ReadStudentFileInTurn(std::vector<std::uint8_t>& bytes) {
  const dos::SharedLock lock = dos::LockShared(kLockFileName, kLockWaitMs);
  return ReadStudentFile(bytes);
}

int LookUpPupil(const StudentRecord& names, StudentRecord& found) {
  std::vector<std::uint8_t> bytes;
  if (!ReadStudentFileInTurn(bytes)) return -1;
  const long index = FindPupil(bytes.data(), bytes.size(), names);
  if (index < 0) return 0;
  found = RecordAt(bytes.data(), static_cast<std::size_t>(index));
  return 1;
}

SaveResult SaveIntoStudentFile(const PupilSave* saves, std::size_t count, StudentRecord* saved, int lockWaitMs) {
  SaveResult result;
  const dos::SharedLock lock = dos::LockShared(kLockFileName, lockWaitMs);
  if (!lock) {
    result.outcome = SaveOutcome::LockNotHad;
    return result;
  }
  RemoveLeftovers();
  std::vector<std::uint8_t> bytes;
  if (!ReadStudentFile(bytes)) {
    result.outcome = SaveOutcome::FileUnreadable;
    return result;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const StudentRecord stands = SaveIntoFile(bytes, saves[i].record, saves[i].topics);
    if (saved) saved[i] = stands;
  }
  result.outcome = ReplaceStudentFile(bytes, result.temporaryName);
  return result;
}

}  // namespace records
