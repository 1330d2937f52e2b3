/*
 * Reads and replaces tables of tab-separated text, makes a private folder, and lets programs take
 * turns at changing what is in it. ReadTable and WriteTable take no lock themselves: code that
 * reads rows, alters them and writes them back must hold a SchoolLock throughout, or it may undo
 * another's change. Reading alone can do without, because a rename puts the new table in place in
 * one step.
 */
#include "school/school_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace school::files {

namespace {

// One mutex serves every lock path in the program. A thread that holds a SchoolLock must not make
// a second one, as a timed_mutex cannot be taken again by its owner.
std::timed_mutex programLock;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A rename is sure to outlast a crash only once the folder holding the name is synced as well.
bool SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Empty fields are kept, so that columns hold their places: "a", two tabs and "b" give three
// fields, the middle one empty.
Row SplitLine(const std::string& line) {
  Row fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::string Failed(const char* what, const std::string& path) {
  return std::string("cannot ") + what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    // write may take only part of the text, so the loop goes on from what is done; a call broken
    // off by a signal is tried again.
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

bool ReadTable(const std::string& path, std::vector<Row>& rows) {
  rows.clear();
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return errno == ENOENT;
  std::string text;
  char buffer[16384];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) text.append(buffer, got);
  if (std::ferror(file.get())) return false;
  std::size_t start = text.find('\n');  // past the header
  // start stands on the line end before the next row. A last row without a line end is still read,
  // and then the npos in start ends the loop.
  while (start != std::string::npos && start + 1 < text.size()) {
    const std::size_t end = text.find('\n', start + 1);
    const std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    if (!line.empty()) rows.push_back(SplitLine(line));
    start = end;
  }
  return true;
}

bool WriteTable(const std::string& path, const char* header, const std::vector<Row>& rows, std::string& reason) {
  std::string text = std::string(header) + '\n';
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
    text += '\n';
  }
  std::string temporary = path + ".XXXXXX";
  // mkstemp puts the real name into temporary, which the rename needs. Lying in the same folder,
  // the file can be renamed over the old one without crossing file systems.
  const int fd = ::mkstemp(temporary.data());  // made 0600
  if (fd < 0) {
    reason = Failed("make a file beside", path);
    return false;
  }
  // The data is synced before the rename, so that after a crash the name does not lead to a
  // half-written table.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = Failed("write", path);
    ::unlink(temporary.c_str());
    return false;
  }
  // The new table is already in place here: false means that it may not outlast a crash, not that
  // the old rows are back.
  if (!SyncFolder(path)) {
    reason = Failed("sync the folder of", path);
    return false;
  }
  return true;
}

bool MakePrivateFolder(const std::string& path, std::string& reason) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    reason = Failed("make", path);
    return false;
  }
  struct stat status = {};
  // lstat looks at the link itself, so a link to a folder is refused as well.
  if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    reason = path + " is not a folder";
    return false;
  }
  if ((status.st_mode & 077) != 0 && status.st_uid == ::geteuid() && ::chmod(path.c_str(), 0700) != 0) {
    reason = Failed("make private", path);
    return false;
  }
  return true;
}

SchoolLock::SchoolLock(const std::string& path, int waitMs) {
  // One deadline covers both waits: time spent on the mutex is taken from that for the file.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  if (!programLock.try_lock_until(deadline)) return;
  inProgram_ = true;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // held() is now false, but the mutex stays taken until the destructor runs.
  if (fd < 0) return;
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  for (;;) {
    // F_SETLK returns at once instead of waiting, which lets the loop keep to the deadline. At
    // least one try is made, even with no time left.
    if (::fcntl(fd, F_SETLK, &whole) == 0) {
      fd_ = fd;
      return;
    }
    if ((errno != EACCES && errno != EAGAIN && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::close(fd);
}

SchoolLock::~SchoolLock() {
  // The file must be closed before the mutex is let go. Closing any descriptor of a file drops all
  // record locks the process has on it, so a late close would take away the lock of the next
  // thread.
  if (fd_ >= 0) ::close(fd_);  // closing lets the record lock go
  if (inProgram_) programLock.unlock();
}

}  // namespace school::files
