/*
 * Starts a program with fork and exec, waits for it with a time limit, and prepares the
 * environment and PATH check such a start needs. The parent keeps the process id and, once the
 * child is reaped, its status; that status decides whether the destructor still has a process to
 * kill.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace window_test {

// The parent returns at once; if fork fails, pid_ stays -1 and Wait gives nothing. In the child, a
// relative errorFile is taken from dir, because chdir comes first. Failures leave through _exit,
// so the parent's exit handlers do not run twice.
Child::Child(std::vector<std::string> args, std::vector<std::string> environment, const std::filesystem::path& dir,
             const std::filesystem::path& errorFile) {
  pid_ = fork();
  if (pid_ != 0) return;
  if (chdir(dir.c_str()) != 0) _exit(126);
  int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int nothing = open("/dev/null", O_RDWR);
  if (err >= 0) dup2(err, 2);
  if (nothing >= 0) {
    dup2(nothing, 0);
    dup2(nothing, 1);
  }
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Returns only on failure, which Wait then reports as 127.
  execvpe(argv[0], argv.data(), envp.data());
  _exit(127);
}

Child::~Child() {
  // Once a status is stored the process is reaped and its id may belong to another, so it must not
  // be signalled.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> Child::Wait(std::chrono::milliseconds patience) {
  auto until = std::chrono::steady_clock::now() + patience;
  while (!status_ && pid_ > 0) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      // A death by signal becomes 128 plus its number, so SIGKILL gives 137.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    // Tested after waitpid, so even zero patience checks once.
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

std::vector<std::string> Environment(const std::string& display, const std::vector<std::string>& extra) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    bool dropped = false;
    for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="}) {
      if (entry.rfind(drop, 0) == 0) dropped = true;
    }
    if (!dropped) environment.push_back(entry);
  }
  environment.push_back("SDL_AUDIODRIVER=dummy");
  if (!display.empty()) environment.push_back("DISPLAY=" + display);
  for (const std::string& entry : extra) {
    // The name keeps its '=', so DISPLAY= does not match a longer name. An entry without one would
    // give an empty name, which matches everything.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    environment.push_back(entry);
  }
  return environment;
}

bool OnPath(const char* tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access((std::filesystem::path(dir) / tool).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace window_test
