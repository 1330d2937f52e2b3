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

constexpr int kMostNames = 100;

// name.pdf, name-2.pdf, name-3.pdf...
std::string NumberedName(const std::filesystem::path& path, int number) {
  if (number < 2) return path.string();
  std::filesystem::path numbered = path;
  numbered.replace_filename(path.stem().string() + "-" + std::to_string(number) + path.extension().string());
  return numbered.string();
}

enum class Move { Done, Taken, Failed };

// Moves from to to unless to is there already. Where the folder cannot
// say so in one step, a look first serves.
Move MoveIfFree(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Move::Done;
  if (errno == EEXIST) return Move::Taken;
  if (errno != EINVAL && errno != ENOSYS) return Move::Failed;
  std::error_code ignored;
  if (std::filesystem::exists(to, ignored)) return Move::Taken;
  return std::rename(from.c_str(), to.c_str()) == 0 ? Move::Done : Move::Failed;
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

bool ReplacedFile::Open(const std::string& hostPath, Place place) {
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
  place_ = place;
  return true;
}

bool ReplacedFile::Replace(const std::string& bytes) {
  if (fd_ < 0) return false;
  if (::lseek(fd_, 0, SEEK_SET) != 0 || ::ftruncate(fd_, 0) != 0) return false;
  if (!WriteAll(fd_, bytes) || ::fsync(fd_) != 0) return false;
  if (!PutInPlace()) return false;
  beside_.clear();
  ::close(fd_);
  fd_ = -1;
  SyncFolder(std::filesystem::path(path_).parent_path());
  return true;
}

bool ReplacedFile::PutInPlace() {
  if (place_ == Place::Over) return std::rename(beside_.c_str(), path_.c_str()) == 0;
  for (int number = 1; number <= kMostNames; ++number) {
    const std::string name = NumberedName(path_, number);
    switch (MoveIfFree(beside_, name)) {
      case Move::Done: path_ = name; return true;
      case Move::Taken: break;
      case Move::Failed: return false;
    }
  }
  return false;
}

}  // namespace host_devices
