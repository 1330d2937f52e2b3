// Another program holding a POSIX record lock on a file, as a tutor on
// another computer of the class would while it saves: a child process that
// takes the lock, says so, and keeps it until let go (or killed).
//
//   test_support::LockHolder other(dir / "studat.lck");
//   ... saves here wait, then give up ...
//   other.LetGo();
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace test_support {

class LockHolder {
 public:
  // Returns once the child holds the lock, or has not had it within five
  // seconds (Holding() is then false).
  explicit LockHolder(const std::filesystem::path& lockFile);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool Holding() const { return holding_; }
  pid_t Pid() const { return child_; }
  void LetGo();  // the child unlocks and ends

 private:
  pid_t child_ = -1;
  int release_ = -1;  // closing it lets the child go
  bool holding_ = false;
};

// The process holding a write lock on the file, or 0 when none does.
pid_t LockHolderOf(const std::filesystem::path& lockFile);

}  // namespace test_support
