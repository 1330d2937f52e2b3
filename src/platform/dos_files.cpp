// DOS file handles over host files and devices.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/devices.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace dos {

// Releases what is still open. Close resets stream and fd after closing them, so nothing is closed
// twice here; handing over pending bytes is the work of Flush, which Close calls.
FileHandle::~FileHandle() {
  if (stream) std::fclose(stream);
  if (fd >= 0) ::close(fd);
}

void FileCloser::operator()(FileHandle* file) const { delete file; }

namespace {

struct OpenMode {
  bool valid = false;
  bool read = false;
  bool write = false;
  bool append = false;
  bool truncate = false;
  bool text = true;  // DOS's default translation, unless "b" says otherwise
};

// valid is set after the whole string has been accepted, so an empty mode or an unknown character
// makes Open return null. "r+b" yields read and write without text translation.
OpenMode ParseMode(const char* mode) {
  OpenMode parsed;
  if (!mode || !*mode) return parsed;
  switch (mode[0]) {
    case 'r': parsed.read = true; break;
    case 'w': parsed.write = parsed.truncate = true; break;
    case 'a': parsed.write = parsed.append = true; break;
    default: return parsed;
  }
  for (const char* p = mode + 1; *p; ++p) {
    switch (*p) {
      case '+': parsed.read = parsed.write = true; break;
      case 'b': parsed.text = false; break;
      case 't': parsed.text = true; break;
      default: return parsed;
    }
  }
  parsed.valid = true;
  return parsed;
}

// The host stream is binary in each case, because GetByte and WriteDisk do the line-end
// translation themselves.
const char* HostMode(const OpenMode& m) {
  if (m.append) return m.read ? "a+b" : "ab";
  if (m.truncate) return m.read ? "w+b" : "wb";
  return m.write ? "r+b" : "rb";
}

bool EndsWithPdf(const char* name) {
  const std::size_t length = std::strlen(name);
  return length >= 4 && strcasecmp(name + length - 4, ".pdf") == 0;
}

bool IsCharacterDevice(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Sets the kind and the flags; the caller must still attach the stream, descriptor or sink that
// the kind needs.
File Make(FileHandle::Kind kind, const OpenMode& mode) {
  File file(new FileHandle);
  file->kind = kind;
  file->text = mode.text;
  file->readable = mode.read;
  file->writable = mode.write;
  return file;
}

// The most that pending may hold, counted after a line end has become two bytes.
constexpr std::size_t kDiskBufferBytes = 4096;

// Hands the disk what it takes of the bytes held back; true when none are left.
bool DrainDisk(FileHandle* file) {
  std::size_t done = 0;
  while (done < file->pending.size()) {
    const ssize_t written = ::write(::fileno(file->stream), file->pending.data() + done, file->pending.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  // Just the part the disk took is dropped. The rest keeps its order at the front, where the next
  // drain starts.
  file->pending.erase(file->pending.begin(), file->pending.begin() + static_cast<std::ptrdiff_t>(done));
  return file->pending.empty();
}

// Switching between reading and writing a stream needs a seek between them.
// Writes bypass the stream's buffer, so a read after them starts where the
// file's own position stands.
void Turn(FileHandle* file, FileHandle::LastOp next) {
  if (file->last == FileHandle::LastOp::Write && next == FileHandle::LastOp::Read) {
    DrainDisk(file);
    std::fseek(file->stream, ::lseek(::fileno(file->stream), 0, SEEK_CUR), SEEK_SET);
  } else if (file->last != FileHandle::LastOp::None && file->last != next) {
    std::fseek(file->stream, 0, SEEK_CUR);
  }
  file->last = next;
}

// One byte without line-end translation, shared by GetByte and AtEnd. End of file, a read error
// and a handle that cannot be read all give -1.
int RawByte(FileHandle* file) {
  if (file->kind != FileHandle::Kind::Disk || !file->readable) return -1;
  Turn(file, FileHandle::LastOp::Read);
  const int ch = std::getc(file->stream);
  return ch == EOF ? -1 : ch;
}

// A device that refuses: the program's critical-error handler says whether
// to try the same bytes again or to give up.
bool KeepTrying() { return RaiseCriticalError() == CriticalAction::Retry; }

std::size_t WriteDevice(FileHandle* file, const std::uint8_t* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (file->kind == FileHandle::Kind::Sink) {
      // A sink takes the block whole or is offered the whole block again: done stays 0 on this
      // path, so giving up reports no bytes written.
      if (file->sink->Write(bytes + done, count - done)) return count;
    } else {
      const ssize_t written = ::write(file->fd, bytes + done, count - done);
      if (written > 0) {
        done += static_cast<std::size_t>(written);
        continue;
      }
      // An interrupted call is repeated without troubling the critical-error handler.
      if (written < 0 && errno == EINTR) continue;
    }
    if (!KeepTrying()) return done;
  }
  return done;
}

// A byte is taken when it is held back; while the disk takes none of what
// is held and there is no room for more, the rest is refused.
std::size_t WriteDisk(FileHandle* file, const std::uint8_t* bytes, std::size_t count) {
  Turn(file, FileHandle::LastOp::Write);
  for (std::size_t i = 0; i < count; ++i) {
    const bool lineEnd = file->text && bytes[i] == '\n';
    // A line end is held as a pair or not at all. With 4095 bytes pending, '\n' needs 4097, so the
    // buffer is drained first; if that frees too little, neither byte is added.
    const std::size_t room = lineEnd ? 2 : 1;
    if (file->pending.size() + room > kDiskBufferBytes) DrainDisk(file);
    if (file->pending.size() + room > kDiskBufferBytes) return i;
    if (lineEnd) file->pending.push_back('\r');
    file->pending.push_back(bytes[i]);
  }
  // Counts the caller's bytes, not the added carriage returns: "a\n" in text mode returns 2 though
  // three bytes are held.
  return count;
}

std::unique_ptr<platform::DeviceSink> OpenHostPrinter() {
  platform::HostDevices* devices = platform::detail::Config().devices;
  return devices != nullptr ? devices->OpenPrinter() : nullptr;
}

std::unique_ptr<platform::DeviceSink> OpenHostPdf(const char* hostPath) {
  platform::HostDevices* devices = platform::detail::Config().devices;
  return devices != nullptr ? devices->OpenPdf(hostPath) : nullptr;
}

}  // namespace

bool IsDevice(const char* name) {
  if (!name) return false;
  if (platform::detail::DeviceNamed(name) != platform::detail::DosDevice::None) return true;
  return IsCharacterDevice(platform::detail::HostPath(name));
}

// The order of the tests matters: DOS device names come before any host path, then PDF output,
// then host character devices, and what remains is opened as a disk file.
File Open(const char* name, const char* mode) {
  const OpenMode parsed = ParseMode(mode);
  if (!name || !parsed.valid) return nullptr;

  switch (platform::detail::DeviceNamed(name)) {
    case platform::detail::DosDevice::Null: return Make(FileHandle::Kind::Null, parsed);
    case platform::detail::DosDevice::Printer: {
      if (!parsed.write) return nullptr;
      std::unique_ptr<platform::DeviceSink> sink = OpenHostPrinter();
      if (!sink) return nullptr;
      File file = Make(FileHandle::Kind::Sink, parsed);
      file->sink = std::move(sink);
      // Even "w+" cannot read back from the printer.
      file->readable = false;
      return file;
    }
    case platform::detail::DosDevice::None: break;
  }

  const std::string host = platform::detail::HostPath(name);
  // A mode that also reads, such as "w+", passes by the sink and opens the .pdf name as an
  // ordinary file.
  if (parsed.write && !parsed.read && EndsWithPdf(name)) {
    std::unique_ptr<platform::DeviceSink> sink = OpenHostPdf(host.c_str());
    if (!sink) return nullptr;
    File file = Make(FileHandle::Kind::Sink, parsed);
    file->sink = std::move(sink);
    return file;
  }
  if (parsed.write && IsCharacterDevice(host)) {
    const int fd = ::open(host.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    File file = Make(FileHandle::Kind::HostDevice, parsed);
    file->fd = fd;
    file->readable = false;
    return file;
  }
  // On Linux fopen can open a folder for reading and fail at the first read, so it is turned away
  // here.
  if (IsDirectory(host)) return nullptr;  // a directory is no file to DOS
  std::FILE* stream = std::fopen(host.c_str(), HostMode(parsed));
  if (!stream) return nullptr;
  File file = Make(FileHandle::Kind::Disk, parsed);
  file->stream = stream;
  return file;
}

// The new handle owns the stream and closes it. It is write-only, so reads from it return nothing.
File AdoptStream(std::FILE* stream, bool text) {
  if (!stream) return nullptr;
  OpenMode mode;
  mode.write = true;
  mode.text = text;
  File file = Make(FileHandle::Kind::Disk, mode);
  file->stream = stream;
  return file;
}

// In text mode "\r\n" is read as one '\n'. A carriage return followed by something else is
// returned as it is, and the byte after it is pushed back for the next call.
int GetByte(FileHandle* file) {
  if (!file) return -1;
  const int ch = RawByte(file);
  if (ch != '\r' || !file->text) return ch;
  const int next = RawByte(file);
  if (next == '\n') return '\n';
  if (next >= 0) std::ungetc(next, file->stream);
  return ch;
}

// The count is of bytes stored, after translation: a text file holding "ab\r\ncd" fills 5 bytes
// from 6.
std::size_t Read(FileHandle* file, void* buffer, std::size_t bytes) {
  if (!file || !buffer || file->kind != FileHandle::Kind::Disk || !file->readable) return 0;
  if (!file->text) {
    Turn(file, FileHandle::LastOp::Read);
    return std::fread(buffer, 1, bytes, file->stream);
  }
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  for (int ch; done < bytes && (ch = GetByte(file)) >= 0;) out[done++] = static_cast<std::uint8_t>(ch);
  return done;
}

// A null buffer is accepted when bytes is 0. A result below bytes means the rest was refused and
// is still the caller's to offer again.
std::size_t Write(FileHandle* file, const void* buffer, std::size_t bytes) {
  if (!file || !file->writable || (!buffer && bytes)) return 0;
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  switch (file->kind) {
    case FileHandle::Kind::Null: return bytes;
    case FileHandle::Kind::Disk: return WriteDisk(file, in, bytes);
    case FileHandle::Kind::Sink:
    case FileHandle::Kind::HostDevice: return WriteDevice(file, in, bytes);
  }
  return 0;
}

bool PutByte(FileHandle* file, std::uint8_t byte) { return Write(file, &byte, 1) == 1; }

bool Seek(FileHandle* file, long offset) {
  if (!file) return false;
  if (file->kind != FileHandle::Kind::Disk) return true;  // a device has no position
  // Held bytes must go out before the move, or a later drain would write them at the new position.
  // If the disk refuses some, the seek fails and they stay held.
  if (!file->pending.empty() && !DrainDisk(file)) return false;
  // The seek below already separates reading from writing, so the next Turn has nothing to do.
  file->last = FileHandle::LastOp::None;
  return std::fseek(file->stream, offset, SEEK_SET) == 0;
}

// Reads one byte ahead and pushes it back, so the end is known before a read fails. On a handle
// that was writing, this look also turns it to reading and drains held bytes.
bool AtEnd(FileHandle* file) {
  if (!file || file->kind != FileHandle::Kind::Disk || !file->readable) return true;
  const int ch = RawByte(file);
  if (ch < 0) return true;
  std::ungetc(ch, file->stream);
  return false;
}

// Tells a read error from a plain end of file, which look alike in the results of GetByte and
// Read.
bool ReadFailed(FileHandle* file) {
  return file && file->kind == FileHandle::Kind::Disk && std::ferror(file->stream) != 0;
}

bool Flush(FileHandle* file) {
  if (!file) return false;
  switch (file->kind) {
    case FileHandle::Kind::Null:
    case FileHandle::Kind::HostDevice: return true;  // written straight through
    // Disk refusals do not reach the critical-error handler; the caller gets false and the bytes
    // remain for another Flush.
    case FileHandle::Kind::Disk: return DrainDisk(file);
    case FileHandle::Kind::Sink:
      while (!file->sink->Flush()) {
        if (!KeepTrying()) return false;
      }
      return true;
  }
  return false;
}

bool SyncToDisk(FileHandle* file) {
  // fsync covers what the host has been given, so pending bytes have to be handed over first.
  if (!Flush(file)) return false;
  if (file->kind != FileHandle::Kind::Disk) return true;
  return ::fsync(::fileno(file->stream)) == 0;
}

// The handle is gone afterwards even when the result is false, so a caller that wants to retry a
// full disk must do so with Flush beforehand.
bool Close(File& file) {
  if (!file) return false;
  bool ok = Flush(file.get());
  switch (file->kind) {
    case FileHandle::Kind::Disk:
      // The close stands before "&& ok" so that it still runs when the flush has failed.
      ok = std::fclose(file->stream) == 0 && ok;
      file->stream = nullptr;
      break;
    case FileHandle::Kind::HostDevice:
      ok = ::close(file->fd) == 0 && ok;
      file->fd = -1;
      break;
    case FileHandle::Kind::Sink: ok = file->sink->Close() && ok; break;
    case FileHandle::Kind::Null: break;
  }
  file.reset();
  return ok;
}

}  // namespace dos
