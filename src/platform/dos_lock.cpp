// The lock through which programs sharing a folder take turns: a POSIX
// record lock on a lock file. Record locks belong to a process, so threads of
// one program (the class server) also take turns here, per host path.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace dos {

struct LockHandle {
  int fd = -1;
  std::string dosName;
  std::string hostPath;
};

namespace {

using Clock = std::chrono::steady_clock;

namespace held {
std::mutex mutex;
std::condition_variable released;
std::set<std::string> paths;  // held by a thread of this program
}  // namespace held

// A test may shorten every wait for a lock.
int WaitLimit(int timeoutMs) {
  const char* cap = std::getenv("CALCUVANE_LOCK_WAIT_MS");
  if (cap == nullptr || *cap == '\0') return timeoutMs;
  char* end = nullptr;
  const long value = std::strtol(cap, &end, 10);
  if (*end != '\0' || value < 0) return timeoutMs;
  return value < timeoutMs ? static_cast<int>(value) : timeoutMs;
}

bool TakeInProgram(const std::string& path, Clock::time_point deadline) {
  std::unique_lock<std::mutex> guard(held::mutex);
  if (!held::released.wait_until(guard, deadline, [&] { return held::paths.count(path) == 0; })) return false;
  held::paths.insert(path);
  return true;
}

void LeaveInProgram(const std::string& path) {
  {
    std::lock_guard<std::mutex> guard(held::mutex);
    held::paths.erase(path);
  }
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
    if (pause < std::chrono::milliseconds(8)) pause *= 2;
  }
}

}  // namespace

void LockReleaser::operator()(LockHandle* lock) const {
  platform::detail::Front().SharedLockReleasing(lock->dosName.c_str());
  SetRecordLock(lock->fd, F_UNLCK);
  ::close(lock->fd);
  LeaveInProgram(lock->hostPath);
  delete lock;
}

SharedLock LockShared(const char* name, int timeoutMs) {
  if (!name || platform::detail::DeviceNamed(name) != platform::detail::DosDevice::None) return nullptr;
  const auto deadline = Clock::now() + std::chrono::milliseconds(WaitLimit(timeoutMs < 0 ? 0 : timeoutMs));
  const std::string host = platform::detail::HostPath(name);
  if (!TakeInProgram(host, deadline)) return nullptr;
  const int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 || !TakeRecordLock(fd, deadline)) {
    if (fd >= 0) ::close(fd);
    LeaveInProgram(host);
    return nullptr;
  }
  SharedLock lock(new LockHandle{fd, name, host});
  platform::detail::Front().SharedLockTaken(name);
  return lock;
}

}  // namespace dos
