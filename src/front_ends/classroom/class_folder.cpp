/*
 * Reads, rewrites and clears a class's folder on the host through POSIX calls. The lock is taken
 * in the constructor and held until the object dies or RemoveFiles lets it go; a lock that was not
 * obtained shows only in locked(), which callers must ask, as Erase and RemoveFiles do not. Erase
 * goes through the class file, then its damaged copies, then the history, and stops at the first
 * failure, with `erased` naming what is already gone. The class file is changed only by
 * ReplaceHostFile, so a reader finds either the old file or the new one.
 */
#include "front_ends/classroom/class_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <strings.h>

#include "formats/student_records.h"
#include "history/history_file.h"
#include "platform/host_files.h"
#include "records/folder_records.h"

namespace classroom {

// Defined here so that the header needs no platform include. The lock is null when it was not
// asked for or not obtained.
struct ClassFolder::Held {
  platform::HostLock lock;
};

namespace {

// A rename is an entry in the folder, so the folder itself must be synced for the new name to
// outlast a power cut.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

bool ReadHostFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file counts as an empty one; any other failure to open is an error.
  if (fd < 0) return errno == ENOENT;
  std::uint8_t chunk[16384];
  ssize_t got;
  while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  ::close(fd);
  // read gives 0 at the end of the file and -1 on an error, in which case `bytes` holds only the
  // part read so far.
  return got == 0;
}

bool ReplaceHostFile(const std::string& folder, const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary file is in the same folder because rename replaces a file in one step only
  // within one file system. mkstemp writes the name it chose into this string.
  std::string temporary = folder + "/" + records::kTemporaryTemplate;
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // A short write counts as a failure. In the next two lines the call stands before `&& written`,
  // so the file is synced and closed even after a failed write.
  bool written = bytes.empty() || ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // False here means that the file is already replaced but the folder could not be synced.
  return SyncFolder(folder);
}

namespace {

// Damaged copies: a save's temporary file left by a tutor that died, or any
// other file named after the class file.
constexpr const char* kCopyPatterns[] = {records::kTemporaryPattern, "studat*"};

// Whether the bytes hold the two name fields of the pupil anywhere, in
// step with a record or not (a torn copy).
bool HoldsPupil(const std::vector<std::uint8_t>& bytes, const records::StudentRecord& names) {
  // Counts on a record beginning with the last and first name, 16 bytes each, so 32 bytes are
  // compared at every offset. A file shorter than that holds nobody.
  constexpr std::size_t kNames = 2 * sizeof names.lastName;
  for (std::size_t at = 0; at + kNames <= bytes.size(); ++at) {
    // A cheap test before the copy: setting bit 0x20 makes 'S' (0x53) equal to 's' (0x73). It lets
    // some other signs through too, and SamePupil decides.
    if ((bytes[at] | 0x20) != (static_cast<unsigned char>(names.lastName[0]) | 0x20)) continue;
    records::StudentRecord found = {};
    std::memcpy(&found, &bytes[at], kNames);
    if (records::SamePupil(found, names)) return true;
  }
  return false;
}

// The class file without the pupil, written beside it and renamed over it.
bool WriteWithout(const std::string& folder, std::vector<std::uint8_t>& bytes, const records::StudentRecord& names,
                  int& erased) {
  std::vector<std::uint8_t> kept;
  for (std::size_t i = 0; i < records::WholeRecords(bytes.size()); ++i) {
    const auto* start = bytes.data() + i * records::kRecordBytes;
    if (records::SamePupil(records::RecordAt(bytes.data(), i), names))
      ++erased;
    else
      kept.insert(kept.end(), start, start + records::kRecordBytes);
  }
  // Without a match nothing is written, so a class file that is not there is not created. When the
  // last pupil goes, the file stays, with no bytes in it.
  if (erased == 0) return true;
  if (!ReplaceHostFile(folder, platform::HostNameIn(folder, records::kStudentFileName), kept)) return false;
  bytes.swap(kept);
  return true;
}

// Names longer than kMaxNameLetters are cut, and the bytes after them stay zero.
records::StudentRecord NamesOf(const std::string& last, const std::string& first) {
  records::StudentRecord names = {};
  std::strncpy(names.lastName, last.c_str(), records::kMaxNameLetters);
  std::strncpy(names.firstName, first.c_str(), records::kMaxNameLetters);
  return names;
}

// The folder's files whose names match the pattern without regard to case.
std::vector<std::string> FilesLike(const std::string& folder, const char* pattern) {
  // A folder that cannot be opened gives an empty list. The names are gathered before anything is
  // done with them, so callers can remove files without disturbing the listing.
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_type == DT_REG && ::fnmatch(pattern, entry->d_name, FNM_CASEFOLD) == 0)
        names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  return names;
}

bool SameName(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

}  // namespace

// `held_` is allocated even without a lock, so locked() and Read can look into it without a check.
ClassFolder::ClassFolder(const std::string& folder, bool lock) : folder_(folder), held_(new Held) {
  if (lock)
    held_->lock = platform::LockHostFile(platform::HostNameIn(folder, records::kLockFileName), records::kLockWaitMs);
}

// Must stay below the definition of Held, since unique_ptr needs the complete type to delete it.
ClassFolder::~ClassFolder() = default;

bool ClassFolder::locked() const { return held_->lock != nullptr; }

bool ClassFolder::Read(std::vector<PupilRow>& rows) {
  std::vector<std::uint8_t> bytes;
  const bool read = held_->lock ? ReadHostFile(platform::HostNameIn(folder_, records::kStudentFileName), bytes)
                                : records::FolderRecords(folder_).ReadClass(bytes);
  // The rows are replaced even when reading failed, so they count only if the result is true.
  rows = classroom::ClassRows(bytes);
  return read;
}

bool ClassFolder::Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased,
                        std::string& reason) {
  const records::StudentRecord names = NamesOf(last, first);
  const std::string classFile = platform::HostNameIn(folder_, records::kStudentFileName);
  std::vector<std::uint8_t> bytes;
  int records = 0;
  if (!ReadHostFile(classFile, bytes) || !WriteWithout(folder_, bytes, names, records)) {
    reason = "cannot rewrite " + folder_ + "/" + records::kStudentFileName;
    return false;
  }
  if (records > 0) erased.push_back("the record in " + folder_ + "/" + records::kStudentFileName);
  for (const char* pattern : kCopyPatterns) {
    for (const std::string& name : FilesLike(folder_, pattern)) {
      // The class file itself matches "studat*" and has to be left out, in whatever case its name
      // is written.
      if (SameName(name, records::kStudentFileName) || SameName(name, records::kLockFileName) ||
          !ReadHostFile(folder_ + "/" + name, bytes) || !HoldsPupil(bytes, names)) {
        continue;
      }
      if (::unlink((folder_ + "/" + name).c_str()) != 0) {
        reason = "cannot remove " + folder_ + "/" + name;
        return false;
      }
      erased.push_back("a damaged copy of the class file, " + folder_ + "/" + name);
    }
  }
  // The pupil's lines of the history go too.
  const std::string history = folder_ + "/" + history::kFileName;
  // The function returns true for a line to keep, so both names must match for a line to go.
  // Before `::`, `history` means the namespace, not the local string.
  const int dropped = history::RewriteLines(history, [&](const history::Line& line) {
    return ::strcasecmp(line.last.c_str(), last.c_str()) != 0 || ::strcasecmp(line.first.c_str(), first.c_str()) != 0;
  });
  if (dropped < 0) {
    reason = "cannot rewrite " + history;
    return false;
  }
  if (dropped > 0) erased.push_back(std::to_string(dropped) + " lines of the history in " + history);
  return true;
}

bool ClassFolder::RemoveFiles(bool& folderLeft, std::string& reason) {
  // The results are not checked: a leftover that stays makes rmdir fail below, and `folderLeft`
  // reports it.
  for (const std::string& name : FilesLike(folder_, records::kTemporaryPattern))
    ::unlink((folder_ + "/" + name).c_str());
  const std::string classFile = platform::HostNameIn(folder_, records::kStudentFileName);
  // A file already gone is no failure, so the call can be repeated after one that stopped halfway.
  if (::unlink(classFile.c_str()) != 0 && errno != ENOENT) {
    reason = "cannot remove " + folder_ + "/" + records::kStudentFileName;
    return false;
  }
  if (::unlink((folder_ + "/" + history::kFileName).c_str()) != 0 && errno != ENOENT) {
    reason = "cannot remove " + folder_ + "/" + history::kFileName;
    return false;
  }
  held_->lock.reset();
  ::unlink(platform::HostNameIn(folder_, records::kLockFileName).c_str());
  // rmdir removes only an empty folder, so the lock's file has to go first. A folder that stays is
  // reported, not treated as a failure.
  folderLeft = ::rmdir(folder_.c_str()) != 0;
  return true;
}

}  // namespace classroom
