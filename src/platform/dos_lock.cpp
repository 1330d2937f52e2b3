// The lock through which programs sharing a folder take turns, by its DOS
// name: the host lock on the file it names, with the front end told.
#include "platform/host_files.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace dos {

struct LockHandle {
  platform::HostLock host;
  std::string dosName;
};

void LockReleaser::operator()(LockHandle* lock) const {
  platform::detail::Front().SharedLockReleasing(lock->dosName.c_str());
  delete lock;
}

SharedLock LockShared(const char* name, int timeoutMs) {
  if (!name || platform::detail::DeviceNamed(name) != platform::detail::DosDevice::None) return nullptr;
  platform::HostLock host = platform::LockHostFile(platform::detail::HostPath(name), timeoutMs);
  if (!host) return nullptr;
  SharedLock lock(new LockHandle{std::move(host), name});
  platform::detail::Front().SharedLockTaken(name);
  return lock;
}

}  // namespace dos
