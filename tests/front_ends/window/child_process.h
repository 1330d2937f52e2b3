// A program run by the window tests: its own arguments, environment and
// directory, its standard error kept in a file; killed if still running
// when the object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

class Child {
 public:
  Child(std::vector<std::string> args, std::vector<std::string> environment, const std::filesystem::path& dir,
        const std::filesystem::path& errorFile = "/dev/null");
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The exit status once it has ended within the time given, else nothing.
  std::optional<int> Wait(std::chrono::milliseconds patience);
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// This process's environment without any display or SDL driver choice, with
// the silent sound driver, and with DISPLAY set when display is not empty;
// then the entries of `extra` ("NAME=value"), each replacing one of that name.
std::vector<std::string> Environment(const std::string& display, const std::vector<std::string>& extra = {});

bool OnPath(const char* tool);

}  // namespace window_test
