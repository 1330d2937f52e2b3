// A file that is written whole beside its place and then renamed over it,
// so that a write that fails (a full disk) never leaves a short or empty
// file where a good one stood. The file beside is made exclusively when the
// job opens and removed if the job is dropped.
#pragma once

#include <string>

namespace host_devices {

class ReplacedFile {
 public:
  ReplacedFile() = default;
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Makes the file beside hostPath; false when the folder takes no new file.
  bool Open(const std::string& hostPath);
  // Writes the bytes to the file beside, onto the disk, and puts it in the
  // file's place. False when any step fails; it may be tried again.
  bool Replace(const std::string& bytes);

 private:
  std::string path_;
  std::string beside_;
  int fd_ = -1;
};

}  // namespace host_devices
