// A small disk of its own for a test: a tmpfs of a few pages mounted on a
// folder, filled up to the room the test leaves. Mounting needs root; where
// it cannot be had the test is skipped and says why.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace printing_test {

class SmallDisk {
 public:
  // Empty when the disk is mounted, else why it is not.
  std::string Mount(const std::filesystem::path& folder, const char* size = "size=64k") {
    if (::geteuid() != 0) return "a small disk needs root to mount a tmpfs";
    std::filesystem::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, size) != 0)
      return std::string("cannot mount a tmpfs on ") + folder.string() + ": " + std::strerror(errno);
    folder_ = folder;
    return "";
  }
  ~SmallDisk() {
    if (!folder_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
  }

  // Fills the disk with a filler file, then gives back `room` bytes of it.
  void LeaveRoom(long room) {
    const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    static const char block[4096] = {};
    long size = 0;
    for (ssize_t n; (n = ::write(fd, block, sizeof block)) > 0;) size += n;
    if (::ftruncate(fd, size > room ? size - room : 0) != 0) size = 0;
    ::close(fd);
  }
  void MakeRoom() { std::filesystem::remove(Filler()); }

 private:
  std::filesystem::path Filler() const { return folder_ / "FILLER"; }
  std::filesystem::path folder_;
};

}  // namespace printing_test
