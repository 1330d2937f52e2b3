#include "records/folder_records.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

#include "history/history_file.h"
#include "platform/host_files.h"
#include "records/folder_files.h"

namespace records {

namespace {

constexpr std::size_t kReadChunk = 16384;

// The file as it is now, empty when there is none; false when it is there
// but cannot be read to its end.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const int fd = folder_files::OpenToRead(path);
  // Only a file that is not there is an empty class.
  struct stat info;
  if (fd < 0) return ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
  bool failed = false;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kReadChunk);
    const long got = folder_files::Read(fd, bytes.data() + had, kReadChunk);
    failed = got < 0;
    bytes.resize(had + (failed ? 0 : static_cast<std::size_t>(got)));
    if (failed || static_cast<std::size_t>(got) < kReadChunk) break;
  }
  // A short read is the end only when the whole file has come.
  const bool whole = !failed && ::fstat(fd, &info) == 0 && static_cast<std::size_t>(info.st_size) == bytes.size();
  ::close(fd);
  return whole;
}

}  // namespace

const char* SaveResult::FailedName() const {
  return outcome == SaveOutcome::TemporaryFailed ? temporaryName : "studat";
}

FolderRecords::FolderRecords(std::string folder, FolderOptions options)
    : folder_(folder.empty() ? "." : std::move(folder)), options_(std::move(options)) {}

std::string FolderRecords::PathOf(const char* dosName) const { return platform::HostNameIn(folder_, dosName); }

bool FolderRecords::ReadClass(std::vector<std::uint8_t>& bytes) {
  const platform::HostLock lock = platform::LockHostFile(PathOf(kLockFileName), options_.lockWaitMs);
  return ReadWhole(PathOf(kStudentFileName), bytes);
}

LookUpOutcome FolderRecords::LookUpPupil(const StudentRecord& names, StudentRecord& found) {
  std::vector<std::uint8_t> bytes;
  if (!ReadClass(bytes)) return LookUpOutcome::Unreadable;
  const long index = FindPupil(bytes.data(), bytes.size(), names);
  if (index < 0) return LookUpOutcome::NotThere;
  found = RecordAt(bytes.data(), static_cast<std::size_t>(index));
  return LookUpOutcome::Found;
}

// The new contents to a temporary file beside the old one, on the disk
// before the rename puts them in its place in one step.
SaveOutcome FolderRecords::Replace(const std::vector<std::uint8_t>& bytes, char (&temporaryName)[16]) const {
  const int fd = folder_files::CreateTemporary(folder_, temporaryName);
  if (fd < 0) return SaveOutcome::TemporaryFailed;
  const std::string temporary = folder_ + "/" + temporaryName;
  bool written = bytes.empty() || folder_files::WriteAll(fd, bytes.data(), bytes.size());
  written = written && folder_files::SyncToDisk(fd);
  written = folder_files::Close(fd) && written;
  if (!written) {
    folder_files::Remove(temporary);
    return SaveOutcome::TemporaryFailed;
  }
  if (!folder_files::Rename(temporary, PathOf(kStudentFileName))) {
    folder_files::Remove(temporary);
    return SaveOutcome::ReplaceFailed;
  }
  return folder_files::SyncFolder(folder_) ? SaveOutcome::Saved : SaveOutcome::ReplaceFailed;
}

SaveResult FolderRecords::SavePupils(const PupilSave* saves, std::size_t count, StudentRecord* saved) {
  SaveResult result;
  const platform::HostLock lock = platform::LockHostFile(PathOf(kLockFileName), options_.lockWaitMs);
  if (!lock) {
    result.outcome = SaveOutcome::LockNotHad;
    return result;
  }
  // Under the lock no other save is running: a temporary file left in the
  // folder belongs to a save that died before its rename.
  for (const std::string& name : folder_files::TemporaryFilesIn(folder_)) folder_files::Remove(folder_ + "/" + name);
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(PathOf(kStudentFileName), bytes)) {
    result.outcome = SaveOutcome::FileUnreadable;
    return result;
  }
  if (bytes.size() % kRecordBytes != 0) {
    std::string copy;
    if (!KeepDamagedFile(folder_, bytes, copy)) {
      result.outcome = SaveOutcome::FileUnreadable;
      return result;
    }
    if (options_.report) options_.report("the class file was not whole records: kept as it was in " + copy);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const StudentRecord stands = SaveIntoFile(bytes, saves[i].record, saves[i].topics);
    if (saved) saved[i] = stands;
  }
  result.outcome = Replace(bytes, result.temporaryName);
  return result;
}

void FolderRecords::AddToHistory(const char* text) {
  std::string_view line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  const std::optional<history::Line> parsed = history::ParseLine(line);
  if (!parsed) return;  // what is not a line of the history is never written into it
  const platform::HostLock lock = platform::LockHostFile(PathOf(kLockFileName), options_.lockWaitMs);
  // The history is kept beside the records: a line that cannot be written
  // costs the pupil nothing, and the records are never held up for it.
  if (lock) history::AppendLines(folder_ + "/" + history::kFileName, {*parsed});
}

}  // namespace records
