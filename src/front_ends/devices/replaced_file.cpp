#include "front_ends/devices/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace host_devices {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (!(written < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}

// The rename itself onto the disk; a folder that cannot be synced still holds the file.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ReplacedFile::~ReplacedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!beside_.empty()) ::unlink(beside_.c_str());
}

bool ReplacedFile::Open(const std::string& hostPath) {
  const std::filesystem::path path(hostPath);
  std::string pattern = (path.parent_path() / ("." + path.filename().string() + "-XXXXXX")).string();
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  // Readable as any new file of the user's would be, not only by the tutor.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
  path_ = hostPath;
  beside_ = pattern;
  return true;
}

bool ReplacedFile::Replace(const std::string& bytes) {
  if (fd_ < 0) return false;
  if (::lseek(fd_, 0, SEEK_SET) != 0 || ::ftruncate(fd_, 0) != 0) return false;
  if (!WriteAll(fd_, bytes) || ::fsync(fd_) != 0) return false;
  if (std::rename(beside_.c_str(), path_.c_str()) != 0) return false;
  beside_.clear();
  ::close(fd_);
  fd_ = -1;
  SyncFolder(std::filesystem::path(path_).parent_path());
  return true;
}

}  // namespace host_devices
