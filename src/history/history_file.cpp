#include "history/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace history {
namespace {

// A file descriptor closed when it goes.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The length of the file up to and with its last line end: what stays
// when a torn tail is cut off.
bool WholeLinesLength(int fd, off_t size, off_t& whole) {
  char block[4096];
  for (off_t end = size; end > 0;) {
    const off_t start = end > static_cast<off_t>(sizeof block) ? end - static_cast<off_t>(sizeof block) : 0;
    const ssize_t n = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
    if (n != end - start) return false;
    for (ssize_t i = n - 1; i >= 0; --i)
      if (block[i] == '\n') {
        whole = start + i + 1;
        return true;
      }
    end = start;
  }
  whole = 0;
  return true;
}

// Opens for appending, cuts a torn tail and writes the header into an
// empty file; -1 on failure.
int OpenForAppend(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  struct stat info {};
  if (!fd || ::fstat(fd.get(), &info) != 0) return -1;
  off_t whole = 0;
  if (!WholeLinesLength(fd.get(), info.st_size, whole)) return -1;
  if (whole != info.st_size && ::ftruncate(fd.get(), whole) != 0) return -1;
  if (whole == 0 && !WriteAll(fd.get(), std::string(kHeader) + "\n")) return -1;
  return fd.release();
}

// The file's last `limit` bytes; `cut`: the file was longer. False when
// there is no file or it cannot be read.
bool ReadTail(const std::string& path, std::uint64_t limit, std::string& text, bool& cut) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!fd || ::fstat(fd.get(), &info) != 0) return false;
  const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
  const std::uint64_t from = size > limit ? size - limit : 0;
  text.assign(size - from, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::pread(fd.get(), text.data() + got, text.size() - got, static_cast<off_t>(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  cut = from > 0;
  return true;
}

// Lines' texts looked up by a view of the file, without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

void SplitLines(std::string_view text, bool cutAtFront, ReadResult& result, std::time_t now) {
  if (cutAtFront) {
    const std::size_t first = text.find('\n');
    text.remove_prefix(first == std::string_view::npos ? text.size() : first + 1);
  }
  bool header = !cutAtFront;
  // Room for about as many lines as the tutor's (some 70 bytes each) fit,
  // so that a long history is not moved as it grows (a file of other bytes
  // gets no more than half a million lines' room ahead).
  constexpr std::size_t kMostAhead = 1 << 19;
  result.lines.reserve(result.lines.size() + std::min(text.size() / 64, kMostAhead));
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      ++result.torn;
      break;
    }
    const std::string_view row = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (header) {
      header = false;
      if (row.substr(0, kHeader.size()) == kHeader) continue;
    }
    auto line = ParseLine(row);
    if (!line) {
      ++result.unreadable;
      continue;
    }
    if (*ParseTime(line->time) > now + 86400) ++result.aheadOfClock;
    result.lines.push_back(std::move(*line));
  }
}

}  // namespace

bool AppendLines(const std::string& path, const std::vector<Line>& lines) {
  Fd fd(OpenForAppend(path));
  if (!fd) return false;
  for (const Line& line : lines)
    if (!WriteAll(fd.get(), FormatLine(line))) return false;
  return ::fdatasync(fd.get()) == 0;
}

int AppendNewLines(const std::string& path, const std::vector<Line>& lines) {
  // The new lines' texts, each once; then the file's lines, one at a time,
  // strike off those it holds (a line written as ours is matched by its text
  // alone, any other read and written again), so that only the new lines are
  // ever held.
  std::unordered_set<std::string, TextHash, std::equal_to<>> wanted;
  for (const Line& line : lines) wanted.insert(FormatLine(line));
  std::string text;
  bool cut = false;
  if (ReadTail(path, kReadLimit, text, cut)) {
    std::string_view rest = text;
    if (cut) rest.remove_prefix(std::min(rest.size(), rest.find('\n') + 1));
    for (std::size_t end; !wanted.empty() && (end = rest.find('\n')) != std::string_view::npos;
         rest.remove_prefix(end + 1)) {
      const auto same = wanted.find(rest.substr(0, end + 1));
      if (same != wanted.end()) {
        wanted.erase(same);
        continue;
      }
      if (const auto line = ParseLine(rest.substr(0, end))) wanted.erase(FormatLine(*line));
    }
  }
  std::vector<Line> fresh;
  for (const Line& line : lines)
    if (wanted.erase(FormatLine(line)) > 0) fresh.push_back(line);
  if (fresh.empty()) return 0;
  return AppendLines(path, fresh) ? static_cast<int>(fresh.size()) : -1;
}

ReadResult ReadLines(const std::string& path, std::time_t now, std::uint64_t limit) {
  ReadResult result;
  std::string text;
  if (!ReadTail(path, limit, text, result.headCut)) return result;
  result.opened = true;
  SplitLines(text, result.headCut, result, now);
  return result;
}

namespace {

// The kept lines written to `out` as they are read, a block at a time, so
// that a history of any size is rewritten in bounded memory. The header and
// lines that cannot be read (a torn tail among them) are left out.
int CopyKeptLines(int in, int out, const std::function<bool(const Line&)>& keep) {
  constexpr std::size_t kBlock = 1 << 20;
  std::string pending, block(kBlock, '\0');
  int dropped = 0;
  for (;;) {
    const ssize_t got = ::read(in, block.data(), kBlock);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) return dropped;
    pending.append(block.data(), static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      const auto line = ParseLine(std::string_view(pending).substr(start, end - start));
      if (!line) continue;
      if (!keep(*line))
        ++dropped;
      else if (!WriteAll(out, FormatLine(*line)))
        return -1;
    }
    pending.erase(0, start);
  }
}

}  // namespace

int RewriteLines(const std::string& path, const std::function<bool(const Line&)>& keep) {
  Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in) return errno == ENOENT ? 0 : -1;
  const std::string temporary = path + ".new";
  int dropped = -1;
  {
    Fd out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out && WriteAll(out.get(), std::string(kHeader) + "\n")) dropped = CopyKeptLines(in.get(), out.get(), keep);
    if (dropped < 0 || ::fsync(out.get()) != 0) {
      ::unlink(temporary.c_str());
      return -1;
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return -1;
  }
  const std::size_t slash = path.rfind('/');
  Fd folder(::open(slash == std::string::npos ? "." : path.substr(0, slash + 1).c_str(), O_RDONLY | O_DIRECTORY));
  if (folder) ::fsync(folder.get());
  return dropped;
}

}  // namespace history
