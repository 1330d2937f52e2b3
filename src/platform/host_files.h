// Host files that programs share, reached by host path: names matched as the
// machine matches them, and the lock through which programs take turns.
#pragma once

#include <memory>
#include <string>

namespace platform {

// The host path of a DOS name taken from a host folder, matched without
// regard to case as the machine matches it. A part that does not exist is
// kept as given.
std::string HostNameIn(const std::string& directory, const char* dosName);

// An exclusive lock on a host file (made when it is missing): a POSIX record
// lock, which belongs to a process, so threads of one program also take
// turns here, per host path.
struct HostLockHandle;
struct HostLockReleaser {
  void operator()(HostLockHandle* lock) const;
};
using HostLock = std::unique_ptr<HostLockHandle, HostLockReleaser>;

// Waits at most timeoutMs (a test may shorten every wait through
// CALCUVANE_LOCK_WAIT_MS); null when the lock was not had.
HostLock LockHostFile(const std::string& path, int timeoutMs);

}  // namespace platform
