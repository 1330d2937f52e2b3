/*
 * Wraps the POSIX calls with which a class file is read, written beside the old one, synced and
 * renamed into place. CreateTemporary gives the new file a random name, WriteAll and SyncToDisk
 * put its bytes on the disk, Rename swaps it in and SyncFolder makes the swap last.
 * TemporaryFilesIn finds files of that name pattern again, so a caller can clear what an
 * interrupted save left. Failures come back as -1 or false, and nothing here retries them except
 * interrupted reads and writes and taken names.
 */
#include "records/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "formats/student_records.h"

namespace records::folder_files {

namespace {

constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kAttempts = 10000;
constexpr std::size_t kPrefixLetters = 4;  // "STMP"

// Each thread draws its own names: no two threads share a generator.
char NextNameCharacter() {
  // The low bit is forced on because a zero state would stay zero through the shifts below and
  // give the same letter for good.
  thread_local std::uint32_t state = std::random_device{}() | 1u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return kNameCharacters[state % (sizeof kNameCharacters - 1)];
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

bool IsTemporaryName(const char* name) {
  // Case is ignored, so a name that a file system hands back in small letters still matches.
  return std::strlen(name) == sizeof kTemporaryTemplate - 1 &&
         ::strncasecmp(name, kTemporaryTemplate, kPrefixLetters) == 0;
}

}  // namespace

int OpenToRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

long Read(int fd, void* buffer, std::size_t bytes) {
  ssize_t got;
  do {
    got = ::read(fd, buffer, bytes);
  } while (got < 0 && errno == EINTR);
  return static_cast<long>(got);
}

int CreateTemporary(const std::string& folder, char (&name)[16]) {
  std::memcpy(name, kTemporaryTemplate, sizeof kTemporaryTemplate);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    for (std::size_t i = kPrefixLetters; i < sizeof kTemporaryTemplate - 1; ++i) name[i] = NextNameCharacter();
    const int fd = CreateNew(folder + "/" + name);
    // Only a name already taken is worth another draw; any other error would meet the next name
    // too.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int CreateNew(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); }

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(fd, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes, so the loop goes on from where it stopped; a write
    // of nothing counts as failure, or the loop might never end.
    if (put <= 0) return false;
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

bool SyncToDisk(int fd) { return ::fsync(fd) == 0; }
bool Close(int fd) { return ::close(fd) == 0; }
bool Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }
bool Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some network file systems keep no folder to sync; there is nothing to do.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return synced;
}

std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat info;
    // An entry that is gone by now, or a folder with a matching name, is left out.
    if (::stat((folder + "/" + entry->d_name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
      names.push_back(entry->d_name);
  }
  return names;
}

}  // namespace records::folder_files
