/*
 * Starts a program with posix_spawn and follows it until its exit has been collected. Wait blocks
 * and Ended only looks, but both hand the raw waitpid status to Reaped, which sets ended_; from
 * then on they answer from status_ and leave the process number alone.
 */
#include "child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace test_support {

ChildProgram::ChildProgram(const std::vector<std::string>& argv, const std::string& outputPath) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Descriptor 2 is copied from 1 after 1 has been opened, so both streams share one file and one
  // write position.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProgram::ChildProgram(ChildProgram&& other) noexcept
    : pid_(other.pid_), ended_(other.ended_), killed_(other.killed_), status_(other.status_) {
  // Without this the destructor of the emptied object would kill the child that now belongs to the
  // new one.
  other.pid_ = -1;
}

ChildProgram::~ChildProgram() {
  if (pid_ > 0 && !ended_) {
    Kill();
    Wait();
  }
}

void ChildProgram::Kill() {
  // A child already reaped may have handed its number on: it is never signalled.
  if (pid_ <= 0 || ended_) return;
  ::kill(pid_, SIGKILL);
  killed_ = true;
}

void ChildProgram::Reaped(int raw) {
  ended_ = true;
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

int ChildProgram::Wait() {
  if (pid_ <= 0) return -1;
  int raw = 0;
  while (!ended_) {
    if (::waitpid(pid_, &raw, 0) == pid_) {
      Reaped(raw);
    } else if (errno != EINTR) {
      // When there is nothing to collect, the loop ends and status_ keeps its -1.
      ended_ = true;
    }
  }
  return status_;
}

bool ChildProgram::Ended(int* status) {
  if (pid_ <= 0) return true;
  int raw = 0;
  if (!ended_ && ::waitpid(pid_, &raw, WNOHANG) == pid_) Reaped(raw);
  if (ended_ && status) *status = status_;
  return ended_;
}

}  // namespace test_support
