// Whole-file operations: existence, delete, rename, and unique temporary files.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos_file.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace dos {

namespace {
namespace temporary {
std::uint32_t state = 0;
}  // namespace temporary

constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kAttempts = 10000;

char NextNameCharacter() {
  // xorshift: cheap, and never two names in a row from one pattern
  std::uint32_t x = temporary::state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  temporary::state = x;
  return kNameCharacters[x % (sizeof kNameCharacters - 1)];
}

}  // namespace

bool Exists(const char* name) {
  if (!name) return false;
  if (platform::detail::DeviceNamed(name) != platform::detail::DosDevice::None) return true;
  return ::access(platform::detail::HostPath(name).c_str(), F_OK) == 0;
}

bool Remove(const char* name) {
  if (!name || platform::detail::DeviceNamed(name) != platform::detail::DosDevice::None) return false;
  return ::unlink(platform::detail::HostPath(name).c_str()) == 0;
}

bool Rename(const char* from, const char* to) {
  if (!from || !to) return false;
  const std::string source = platform::detail::HostPath(from);
  const std::string target = platform::detail::HostPath(to);
  return std::rename(source.c_str(), target.c_str()) == 0;
}

File CreateTemporary(char* nameTemplate) {
  if (!nameTemplate) return nullptr;
  const std::size_t length = std::strlen(nameTemplate);
  std::size_t first = length;
  while (first > 0 && nameTemplate[first - 1] == 'X') --first;

  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    for (std::size_t i = first; i < length; ++i) nameTemplate[i] = NextNameCharacter();
    // The name maps onto an existing file whatever its case, so a file that
    // differs only in case is a collision as it would be on DOS.
    const std::string host = platform::detail::HostPath(nameTemplate);
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      std::FILE* stream = ::fdopen(fd, "wb");
      if (!stream) {
        ::close(fd);
        ::unlink(host.c_str());
        return nullptr;
      }
      return AdoptStream(stream, false);
    }
    if (errno != EEXIST || first == length) return nullptr;
  }
  return nullptr;
}

}  // namespace dos

namespace platform::detail {
void ResetTemporaryNames() { dos::temporary::state = 0x2545F491u; }
}  // namespace platform::detail
