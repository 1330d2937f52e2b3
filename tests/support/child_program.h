// A program the test starts and may kill, as a pupil's computer that is
// switched off in the middle of things: started at once, waited for or
// looked at without waiting.
//
//   test_support::ChildProgram tutor({HeadlessRunnerPath().string(), "--dir", dir, "--keys", keys});
//   tutor.Kill();               // SIGKILL: no handler, no flush
//   int status = tutor.Wait();  // the exit status, or -1 after a signal
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace test_support {

class ChildProgram {
 public:
  // Starts argv[0] with the arguments; standard output and error go to
  // outputPath. Not started (Pid() is -1) when the program cannot be run.
  explicit ChildProgram(const std::vector<std::string>& argv, const std::string& outputPath = "/dev/null");
  ~ChildProgram();  // kills and waits for a child still running
  ChildProgram(ChildProgram&& other) noexcept;
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  pid_t Pid() const { return pid_; }
  void Kill();
  // The exit status, or -1 when a signal ended it.
  int Wait();
  // Without waiting: true (and the status) once the child has ended.
  bool Ended(int* status = nullptr);
  bool Killed() const { return killed_; }

 private:
  void Reaped(int raw);
  pid_t pid_ = -1;
  bool ended_ = false;
  bool killed_ = false;
  int status_ = -1;
};

}  // namespace test_support
