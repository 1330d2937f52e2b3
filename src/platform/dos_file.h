// What a DOS file handle holds on the host. Inside the platform only.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/devices.h"
#include "platform/machine.h"

namespace dos {

struct FileHandle {
  enum class Kind {
    Disk,        // a host file, buffered
    Null,        // NUL: takes everything, gives nothing
    Sink,        // the printer or a PDF
    HostDevice,  // a host character device, written straight through
  };
  enum class LastOp { None, Read, Write };

  FileHandle() = default;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  Kind kind = Kind::Disk;
  std::FILE* stream = nullptr;
  int fd = -1;
  std::unique_ptr<platform::DeviceSink> sink;
  // Bytes written to a disk file that the disk has not taken yet: kept
  // until it takes them, so a full disk loses nothing a retry could write.
  std::vector<std::uint8_t> pending;
  bool text = false;
  bool readable = false;
  bool writable = false;
  LastOp last = LastOp::None;
};

// A handle over a stream already open for writing (a file made exclusively).
File AdoptStream(std::FILE* stream, bool text);

}  // namespace dos
