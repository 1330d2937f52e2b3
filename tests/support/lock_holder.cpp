/*
 * Forks a child that takes the lock, with two pipes between the processes. The child writes one
 * byte to told, 'y' or 'n', and the constructor waits for it; then the child blocks on release
 * until LetGo closes the other end. The lock goes when the child exits.
 */
#include "lock_holder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

struct flock WholeFile(short type) {
  // Start and length stay zero, and a zero length reaches to the end of the file however far it
  // grows.
  struct flock whole = {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  return whole;
}

// In the child: only calls that are safe after fork.
[[noreturn]] void HoldInChild(const char* path, int told, int release) {
  const int fd = ::open(path, O_RDWR | O_CREAT, 0644);
  struct flock lock = WholeFile(F_WRLCK);
  // A lock nobody lets go within five seconds is an answer too.
  bool had = false;
  // 5000 tries with a pause of 1 ms make the five seconds.
  for (int tries = 0; fd >= 0 && !had && tries < 5000; ++tries) {
    had = ::fcntl(fd, F_SETLK, &lock) == 0;
    if (!had) ::usleep(1000);
  }
  const char answer = had ? 'y' : 'n';
  (void)!::write(told, &answer, 1);
  char ignored;
  while (::read(release, &ignored, 1) > 0) {}
  ::_exit(0);
}

}  // namespace

LockHolder::LockHolder(const std::filesystem::path& lockFile) {
  int told[2], release[2];
  if (::pipe(told) != 0) return;
  if (::pipe(release) != 0) {
    ::close(told[0]);
    ::close(told[1]);
    return;
  }
  const std::string path = lockFile.string();
  child_ = ::fork();
  if (child_ == 0) {
    ::close(told[0]);
    ::close(release[1]);
    HoldInChild(path.c_str(), told[1], release[0]);
  }
  ::close(told[1]);
  ::close(release[0]);
  release_ = release[1];
  char answer = 'n';
  if (child_ > 0 && ::read(told[0], &answer, 1) == 1) holding_ = answer == 'y';
  ::close(told[0]);
}

void LockHolder::LetGo() {
  // The pipe is closed before the wait, since the child ends only when its read meets the end of
  // the pipe.
  if (release_ >= 0) ::close(release_);
  release_ = -1;
  if (child_ > 0) ::waitpid(child_, nullptr, 0);
  child_ = -1;
  holding_ = false;
}

LockHolder::~LockHolder() { LetGo(); }

pid_t LockHolderOf(const std::filesystem::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  struct flock probe = WholeFile(F_WRLCK);
  const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
  ::close(fd);
  // F_GETLK sets the type to F_UNLCK when nothing stands in the way; otherwise it fills in the
  // lock it met, with its owner.
  return asked && probe.l_type != F_UNLCK ? probe.l_pid : 0;
}

}  // namespace test_support
