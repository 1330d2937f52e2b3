/*
 * Gives one holder at a time a host file, first among the threads of this process and then among
 * processes. LockHostFile claims the path in a shared table, then opens the file and polls for the
 * record lock, with one deadline covering both waits. The releaser undoes these steps, and the
 * path leaves the table last.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

struct HostLockHandle {
  int fd = -1;
  std::string path;
};

namespace {

using Clock = std::chrono::steady_clock;

// The paths a thread of this program holds: the one table a process needs,
// since the system's record locks do not keep its own threads apart.
namespace held {
std::mutex mutex;
std::condition_variable released;
std::set<std::string> paths;
}  // namespace held

int WaitLimit(int timeoutMs) {
  const char* cap = std::getenv("CALCUVANE_LOCK_WAIT_MS");
  if (cap == nullptr || *cap == '\0') return timeoutMs;
  char* end = nullptr;
  const long value = std::strtol(cap, &end, 10);
  if (*end != '\0' || value < 0) return timeoutMs;
  // The variable can only shorten a wait: with 5000 asked, 50 gives 50 and 9000 gives 5000.
  return value < timeoutMs ? static_cast<int>(value) : timeoutMs;
}

bool TakeInProgram(const std::string& path, Clock::time_point deadline) {
  std::unique_lock<std::mutex> guard(held::mutex);
  // The predicate is tested even when the deadline has passed, so a zero timeout still gets a free
  // path.
  if (!held::released.wait_until(guard, deadline, [&] { return held::paths.count(path) == 0; })) return false;
  held::paths.insert(path);
  return true;
}

void LeaveInProgram(const std::string& path) {
  {
    std::lock_guard<std::mutex> guard(held::mutex);
    held::paths.erase(path);
  }
  // Waiters for different paths share this condition, so waking just one could wake the wrong one.
  held::released.notify_all();
}

bool SetRecordLock(int fd, short type) {
  struct flock whole = {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // to the end, however long
  return ::fcntl(fd, F_SETLK, &whole) == 0;
}

// Tries until the deadline, at first often, then every few milliseconds.
bool TakeRecordLock(int fd, Clock::time_point deadline) {
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    if (SetRecordLock(fd, F_WRLCK)) return true;
    if (errno != EACCES && errno != EAGAIN && errno != EINTR) return false;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    // Doubles from 200 microseconds up to 12.8 ms, the first value not below 8 ms.
    if (pause < std::chrono::milliseconds(8)) pause *= 2;
  }
}

}  // namespace

// Closing any descriptor of a file drops the process's record locks on it, so the close must come
// before another thread may claim the path.
void HostLockReleaser::operator()(HostLockHandle* lock) const {
  SetRecordLock(lock->fd, F_UNLCK);
  ::close(lock->fd);
  LeaveInProgram(lock->path);
  delete lock;
}

HostLock LockHostFile(const std::string& path, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(WaitLimit(timeoutMs < 0 ? 0 : timeoutMs));
  if (!TakeInProgram(path, deadline)) return nullptr;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 || !TakeRecordLock(fd, deadline)) {
    if (fd >= 0) ::close(fd);
    LeaveInProgram(path);
    return nullptr;
  }
  return HostLock(new HostLockHandle{fd, path});
}

}  // namespace platform
