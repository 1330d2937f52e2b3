#include "front_ends/school_tool/class_records.h"

#include <unistd.h>

#include <cstring>

#include "formats/student_records.h"
#include "front_ends/classroom/class_folder.h"
#include "platform/machine.h"
#include "records/student_store.h"

namespace school_tool {

struct ClassRecords::Held {
  dos::SharedLock lock;
};

namespace {

// Damaged copies: a save's temporary file left by a tutor that died, or any
// other file named after the class file.
constexpr const char* kCopyPatterns[] = {records::kTemporaryPattern, "studat*"};

// Whether the bytes hold the two name fields of the pupil anywhere, in
// step with a record or not (a torn copy).
bool HoldsPupil(const std::vector<std::uint8_t>& bytes, const records::StudentRecord& names) {
  constexpr std::size_t kNames = 2 * sizeof names.lastName;
  for (std::size_t at = 0; at + kNames <= bytes.size(); ++at) {
    if ((bytes[at] | 0x20) != (static_cast<unsigned char>(names.lastName[0]) | 0x20)) continue;
    records::StudentRecord found = {};
    std::memcpy(&found, &bytes[at], kNames);
    if (records::SamePupil(found, names)) return true;
  }
  return false;
}

bool ReadAll(const std::string& name, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  dos::File file = dos::Open(name.c_str(), "rb");
  if (!file) return false;
  std::uint8_t chunk[16384];
  for (std::size_t got; (got = dos::Read(file.get(), chunk, sizeof chunk)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + got);
  return !dos::ReadFailed(file.get());
}

// The class file without the pupil, written beside it and renamed over it.
bool WriteWithout(std::vector<std::uint8_t>& bytes, const records::StudentRecord& names, int& erased) {
  std::vector<std::uint8_t> kept;
  for (std::size_t i = 0; i < records::WholeRecords(bytes.size()); ++i) {
    const records::StudentRecord record = records::RecordAt(bytes.data(), i);
    const auto* start = bytes.data() + i * records::kRecordBytes;
    if (records::SamePupil(record, names)) {
      ++erased;
    } else {
      kept.insert(kept.end(), start, start + records::kRecordBytes);
    }
  }
  if (erased == 0) return true;
  char temporary[16];
  std::memcpy(temporary, records::kTemporaryTemplate, sizeof records::kTemporaryTemplate);
  dos::File file = dos::CreateTemporary(temporary);
  if (!file) return false;
  bool written = kept.empty() || dos::Write(file.get(), kept.data(), kept.size()) == kept.size();
  written = dos::SyncToDisk(file.get()) && written;
  written = dos::Close(file) && written;
  if (!written || !dos::Rename(temporary, records::kStudentFileName)) {
    dos::Remove(temporary);
    return false;
  }
  bytes.swap(kept);
  return dos::SyncFolderOf(records::kStudentFileName);
}

records::StudentRecord NamesOf(const std::string& last, const std::string& first) {
  records::StudentRecord names = {};
  std::strncpy(names.lastName, last.c_str(), records::kMaxNameLetters);
  std::strncpy(names.firstName, first.c_str(), records::kMaxNameLetters);
  return names;
}

}  // namespace

ClassRecords::ClassRecords(const std::string& folder, bool lock) : folder_(folder), held_(new Held) {
  classroom::OpenClassFolder(folder);
  if (lock) held_->lock = dos::LockShared(records::kLockFileName, records::kLockWaitMs);
}

ClassRecords::~ClassRecords() = default;

bool ClassRecords::locked() const { return held_->lock != nullptr; }

bool ClassRecords::Read(std::vector<classroom::PupilRow>& rows) {
  std::vector<std::uint8_t> bytes;
  const bool read = held_->lock ? records::ReadStudentFile(bytes) : records::ReadStudentFileInTurn(bytes);
  rows = classroom::ClassRows(bytes);
  return read;
}

bool ClassRecords::Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased,
                         std::string& reason) {
  const records::StudentRecord names = NamesOf(last, first);
  std::vector<std::uint8_t> bytes;
  int records = 0;
  if (!records::ReadStudentFile(bytes) || !WriteWithout(bytes, names, records)) {
    reason = "cannot rewrite " + folder_ + "/" + records::kStudentFileName;
    return false;
  }
  if (records > 0) erased.push_back("the record in " + folder_ + "/" + records::kStudentFileName);
  for (const char* pattern : kCopyPatterns) {
    for (const std::string& name : dos::FindFiles(pattern)) {
      if (dos::NamesSameFile(name.c_str(), records::kStudentFileName) ||
          dos::NamesSameFile(name.c_str(), records::kLockFileName) || !ReadAll(name, bytes) ||
          !HoldsPupil(bytes, names)) {
        continue;
      }
      if (!dos::Remove(name.c_str())) {
        reason = "cannot remove " + folder_ + "/" + name;
        return false;
      }
      erased.push_back("a damaged copy of the class file, " + folder_ + "/" + name);
    }
  }
  return true;
}

bool ClassRecords::RemoveFiles(bool& folderLeft, std::string& reason) {
  for (const std::string& name : dos::FindFiles(records::kTemporaryPattern)) dos::Remove(name.c_str());
  if (dos::Exists(records::kStudentFileName) && !dos::Remove(records::kStudentFileName)) {
    reason = "cannot remove " + folder_ + "/" + records::kStudentFileName;
    return false;
  }
  held_->lock.reset();
  dos::Remove(records::kLockFileName);
  folderLeft = ::rmdir(folder_.c_str()) != 0;
  return true;
}

}  // namespace school_tool
