/*
 * Stores a class's history as lines in a file and keeps the parsed lines in memory. Add, and Read
 * when it gets the lock, take the class's file lock first and then the cache's mutex, and call
 * Refresh before they use the cache. Prune changes the file alone and leaves the next Refresh to
 * notice.
 */
#include "front_ends/server/class_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "formats/student_records.h"
#include "platform/host_files.h"

namespace class_server {

// The file as last read: which file, how far, and its lines.
struct ClassHistory::Cache {
  std::mutex mutex;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;  // -1: nothing read
  std::shared_ptr<history::ReadResult> read = std::make_shared<history::ReadResult>();
  std::unordered_set<std::string> kept;  // each line's text, once a post asked
  // Tells a set not yet built from one built of no lines.
  bool keptMade = false;
};

namespace {

// The bytes from `from` to `to`; empty when they cannot all be read.
std::string ReadSpan(const std::string& path, off_t from, off_t to) {
  std::string text(static_cast<std::size_t>(to - from), '\0');
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::pread(fd, text.data() + got, text.size() - got, from + static_cast<off_t>(got));
    // An error or an early end gives an empty string, and Refresh then reads the whole file.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return got == text.size() ? text : std::string();
}

// The lines appended since the cache's read, onto it.
void AddTail(ClassHistory::Cache& cache, std::string_view text, std::time_t now) {
  // Read hands this object out, so it is copied before lines are added while a page still holds
  // it; new holders appear only under the mutex.
  if (cache.read.use_count() > 1) cache.read = std::make_shared<history::ReadResult>(*cache.read);
  history::ReadResult& read = *cache.read;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      // A last line without its newline is counted, not stored, and a torn count other than 0
      // makes Refresh read the whole file once it has grown.
      ++read.torn;
      return;
    }
    auto line = history::ParseLine(text.substr(0, end));
    text.remove_prefix(end + 1);
    if (!line) {
      ++read.unreadable;
      continue;
    }
    // 86400 seconds are one day; a time that does not parse counts as 0, long past.
    if (history::ParseTime(line->time).value_or(0) > now + 86400) ++read.aheadOfClock;
    if (cache.keptMade) cache.kept.insert(history::FormatLine(*line));
    read.lines.push_back(std::move(*line));
  }
}

// Brings the cache up to the file, the class's lock held.
void Refresh(ClassHistory::Cache& cache, const std::string& path, std::time_t now) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    cache.size = -1;
    cache.read = std::make_shared<history::ReadResult>();
    cache.kept.clear();
    cache.keptMade = false;
    return;
  }
  const bool sameFile = cache.size >= 0 && info.st_dev == cache.device && info.st_ino == cache.inode;
  // The same file at the same size is taken as unchanged. Grown from 500 to 620 bytes, only bytes
  // 500 to 619 are read; a shorter or replaced file is read whole.
  if (sameFile && info.st_size == cache.size) return;
  if (sameFile && info.st_size > cache.size && cache.read->torn == 0) {
    const std::string tail = ReadSpan(path, cache.size, info.st_size);
    if (!tail.empty()) {
      AddTail(cache, tail, now);
      cache.size = info.st_size;
      return;
    }
  }
  // A new object, so results already handed out stay as they were; the set of texts goes with the
  // old lines and Add rebuilds it.
  cache.read = std::make_shared<history::ReadResult>(history::ReadLines(path, now));
  cache.device = info.st_dev;
  cache.inode = info.st_ino;
  cache.size = info.st_size;
  cache.kept.clear();
  cache.keptMade = false;
}

}  // namespace

ClassHistory::ClassHistory(std::string folder, int lockWaitMs)
    : folder_(folder.empty() ? "." : std::move(folder)), lockWaitMs_(lockWaitMs), cache_(std::make_shared<Cache>()) {}

std::string ClassHistory::Path() const { return folder_ + "/" + history::kFileName; }

HistoryOutcome ClassHistory::Add(const std::vector<history::Line>& lines, int& added) const {
  added = 0;
  const platform::HostLock lock =
      platform::LockHostFile(platform::HostNameIn(folder_, records::kLockFileName), lockWaitMs_);
  if (!lock) return HistoryOutcome::LockNotHad;
  const std::lock_guard<std::mutex> hold(cache_->mutex);
  Refresh(*cache_, Path(), std::time(nullptr));
  if (!cache_->keptMade) {
    for (const history::Line& line : cache_->read->lines) cache_->kept.insert(history::FormatLine(line));
    cache_->keptMade = true;
  }
  std::vector<history::Line> fresh;
  std::unordered_set<std::string> posted;
  // With A in the file, a post of A, B, B appends B once and added is 1; a post sent again adds
  // nothing and is still Kept.
  for (const history::Line& line : lines) {
    const std::string text = history::FormatLine(line);
    if (!cache_->kept.count(text) && posted.insert(text).second) fresh.push_back(line);
  }
  if (fresh.empty()) return HistoryOutcome::Kept;
  // The cache is not touched after the append: the next Refresh finds the longer file and reads
  // the tail.
  if (!history::AppendLines(Path(), fresh)) return HistoryOutcome::Failed;
  added = static_cast<int>(fresh.size());
  return HistoryOutcome::Kept;
}

HistoryOutcome ClassHistory::Prune(std::time_t before, int& dropped) const {
  dropped = 0;
  const platform::HostLock lock =
      platform::LockHostFile(platform::HostNameIn(folder_, records::kLockFileName), lockWaitMs_);
  if (!lock) return HistoryOutcome::LockNotHad;
  // True keeps a line: one whose time equals the limit stays, as does one whose time cannot be
  // parsed. A negative result means failure.
  dropped = history::RewriteLines(Path(), [before](const history::Line& line) {
    const auto when = history::ParseTime(line.time);
    return !when || *when >= before;
  });
  return dropped < 0 ? HistoryOutcome::Failed : HistoryOutcome::Kept;
}

std::shared_ptr<const history::ReadResult> ClassHistory::Read(std::time_t now) const {
  // Without the lock a save may be part-way: the file is read as it stands
  // and the cache left alone.
  const platform::HostLock lock =
      platform::LockHostFile(platform::HostNameIn(folder_, records::kLockFileName), lockWaitMs_);
  if (!lock) return std::make_shared<history::ReadResult>(history::ReadLines(Path(), now));
  const std::lock_guard<std::mutex> hold(cache_->mutex);
  Refresh(*cache_, Path(), now);
  return cache_->read;
}

}  // namespace class_server
