// DOS names on the host: backslashes separate, letter case does not matter,
// and a few names are devices rather than files.
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "platform/machine_internal.h"

namespace platform::detail {

namespace {

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

bool PathExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// The entry of `directory` named `component` without regard to case; when
// several are, the first in byte order, so that every run picks the same.
std::string MatchInDirectory(const std::string& directory, const std::string& component) {
  std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (SameIgnoringCase(entry->d_name, component.c_str()) && (best.empty() || entry->d_name < best)) {
      best = entry->d_name;
    }
  }
  return best;
}

std::string Join(const std::string& base, const std::string& name) {
  if (base.empty() || base.back() == '/') return base + name;
  return base + "/" + name;
}

}  // namespace

DosDevice DeviceNamed(const char* dosName) {
  std::string name = dosName ? dosName : "";
  if (!name.empty() && name.back() == ':') name.pop_back();
  if (SameIgnoringCase(name.c_str(), "NUL")) return DosDevice::Null;
  static const char* const kPrinters[] = {"PRN", "LPT1", "LPT2", "LPT3"};
  for (const char* printer : kPrinters) {
    if (SameIgnoringCase(name.c_str(), printer)) return DosDevice::Printer;
  }
  return DosDevice::None;
}

namespace {

// The component of a DOS name that begins at `start`; `start` moves past it
// and its separator.
std::string NextComponent(const std::string& name, std::size_t& start) {
  std::size_t end = name.find_first_of("\\/", start);
  if (end == std::string::npos) end = name.size();
  std::string component = name.substr(start, end - start);
  start = end + 1;
  return component;
}

// The components of name from `start` on, found under the host folder `path`.
std::string Resolve(std::string path, const std::string& name, std::size_t start) {
  if (path.empty()) path = ".";
  bool found = true;  // the components so far exist on the host
  while (start <= name.size()) {
    const std::string component = NextComponent(name, start);
    if (component.empty() || component == ".") continue;
    std::string exact = Join(path, component);
    if (!found || component == ".." || PathExists(exact)) {
      found = found && PathExists(exact);
      path = std::move(exact);
      continue;
    }
    const std::string match = MatchInDirectory(path, component);
    found = !match.empty();
    path = found ? Join(path, match) : std::move(exact);
  }
  return path;
}

// Where the rest of the name begins when its first component is PAK
// (whatever the case); npos when it is not.
std::size_t AfterDataFolder(const std::string& name) {
  std::size_t start = 0;
  while (start < name.size()) {
    const std::string component = NextComponent(name, start);
    if (component.empty() || component == ".") continue;
    return SameIgnoringCase(component.c_str(), "PAK") ? start : std::string::npos;
  }
  return std::string::npos;
}

}  // namespace

std::string HostPath(const char* dosName) {
  const std::string name = dosName ? dosName : "";
  if (!name.empty() && name[0] == '/') return Resolve("/", name, 0);
  const MachineConfig& config = Config();
  if (!config.dataDirectory.empty()) {
    const std::size_t rest = AfterDataFolder(name);
    if (rest != std::string::npos) return Resolve(config.dataDirectory, name, rest);
  }
  return Resolve(config.directory, name, 0);
}

}  // namespace platform::detail

namespace platform {

std::string HostNameIn(const std::string& directory, const char* dosName) {
  return detail::Resolve(directory, dosName ? dosName : "", 0);
}

}  // namespace platform
