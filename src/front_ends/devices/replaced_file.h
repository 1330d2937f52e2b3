// A file that is written whole beside its place and then put there, so
// that a write that fails (a full disk) never leaves a short or empty file
// where a good one stood. The file beside is made exclusively when the job
// opens and removed if the job is dropped.
#pragma once

#include <string>

namespace host_devices {

class ReplacedFile {
 public:
  enum class Place {
    Over,    // over the file of that name, if there is one
    Beside,  // under a name of its own: "-2", "-3"... before the extension when taken
  };

  ReplacedFile() = default;
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Makes the file beside hostPath; false when the folder takes no new file.
  bool Open(const std::string& hostPath, Place place);
  // Writes the bytes to the file beside, onto the disk, and puts it in its
  // place. False when any step fails; it may be tried again.
  bool Replace(const std::string& bytes);
  // Where the file is (once replaced, where it went).
  const std::string& Path() const { return path_; }

 private:
  bool PutInPlace();

  std::string path_;
  std::string beside_;
  Place place_ = Place::Over;
  int fd_ = -1;
};

}  // namespace host_devices
