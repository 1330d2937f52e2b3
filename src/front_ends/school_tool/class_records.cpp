#include "front_ends/school_tool/class_records.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formats/student_records.h"
#include "history/history_file.h"
#include "records/folder_records.h"

namespace school_tool {

namespace {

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
  if (fd < 0) return errno == ENOENT;
  std::uint8_t chunk[16384];
  ssize_t got;
  while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  ::close(fd);
  return got == 0;
}

bool ReplaceHostFile(const std::string& folder, const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temporary = folder + "/" + records::kTemporaryTemplate;
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = bytes.empty() || ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(folder);
}

FolderClass::FolderClass(const std::string& folder, bool lock) : folder_(folder), class_(folder, lock) {}

bool FolderClass::locked() const { return class_.locked(); }

bool FolderClass::Read(std::vector<classroom::PupilRow>& rows) { return class_.Read(rows); }

bool FolderClass::Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased,
                        std::string& reason) {
  return class_.Erase(last, first, erased, reason);
}

bool FolderClass::RemoveFiles(bool& folderLeft, std::string& reason) { return class_.RemoveFiles(folderLeft, reason); }

}  // namespace school_tool
