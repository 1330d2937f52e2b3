// Folders: their listing, their sync to disk, and which file or folder a DOS
// name really reaches on the host.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace dos {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// '?' one character, '*' any run, letter case ignored.
bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
  if (*name == '\0') return false;
  if (*pattern != '?' && Upper(*pattern) != Upper(*name)) return false;
  return Matches(pattern + 1, name + 1);
}

// The folder part of a DOS name, its separator included ("" for none).
std::string FolderPart(const std::string& name) {
  const std::size_t slash = name.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string HostFolderOf(const std::string& dosName) {
  const std::string folder = FolderPart(dosName);
  return platform::detail::HostPath(folder.empty() ? "." : folder.c_str());
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// An absolute host path without ".", ".." or links: the part that exists
// resolved by the host, the rest (a file still to be made) by its components.
std::string Resolved(const char* dosName) {
  std::string path = platform::detail::HostPath(dosName);
  if (path.empty() || path[0] != '/') {
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) return {};
    path = std::string(here) + "/" + path;
  }
  std::vector<std::string> rest;
  for (;;) {
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real)) {
      path = real;
      break;
    }
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || path == "/") return {};
    rest.push_back(path.substr(slash + 1));
    path.resize(slash == 0 ? 1 : slash);
  }
  for (auto part = rest.rbegin(); part != rest.rend(); ++part) {
    if (part->empty() || *part == ".") continue;
    if (*part == "..") {
      const std::size_t slash = path.find_last_of('/');
      path.resize(slash == 0 ? 1 : slash);
      continue;
    }
    path += (path.back() == '/' ? "" : "/") + *part;
  }
  return path;
}

// DOS does not tell names apart by letter case, and neither do the tutor's
// own lookups, so neither does this.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

}  // namespace

bool SyncFolderOf(const char* name) {
  if (!name) return false;
  const int fd = ::open(HostFolderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some network file systems keep no folder to sync; there is nothing to do.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return synced;
}

std::vector<std::string> FindFiles(const char* pattern) {
  std::vector<std::string> names;
  if (!pattern) return names;
  const std::string dosPattern = pattern;
  const std::string folder = FolderPart(dosPattern);
  const std::string last = dosPattern.substr(folder.size());
  const std::string hostFolder = HostFolderOf(dosPattern);
  std::unique_ptr<DIR, DirCloser> dir(::opendir(hostFolder.c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (Matches(last.c_str(), entry->d_name) && IsRegularFile(hostFolder + "/" + entry->d_name))
      names.push_back(folder + entry->d_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool NamesSameFile(const char* name, const char* other) {
  if (!name || !other) return false;
  struct stat a, b;
  if (::stat(platform::detail::HostPath(name).c_str(), &a) == 0 &&
      ::stat(platform::detail::HostPath(other).c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
    return true;
  const std::string resolved = Resolved(name);
  return !resolved.empty() && SameIgnoringCase(resolved, Resolved(other));
}

bool NamesInsideFolder(const char* name, const char* folder) {
  if (!name || !folder) return false;
  const std::string inside = Resolved(name);
  std::string base = Resolved(folder);
  if (inside.empty() || base.empty()) return false;
  if (base.back() != '/') base += '/';
  return inside.size() > base.size() && SameIgnoringCase(inside.substr(0, base.size()), base);
}

}  // namespace dos
