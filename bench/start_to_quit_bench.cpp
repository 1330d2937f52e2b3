// The whole headless program from its start through the splash to the main
// menu, 5 and Y to quit: a process of its own each time, as a script or a
// test starts it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench_machine.h"

extern char** environ;

namespace {

int RunOnce(const std::string& runner, const std::string& dir) {
  std::vector<std::string> args = {runner, "--dir", dir, "--keys", "5y"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void HeadlessStartToQuit(benchmark::State& state) {
  std::string runner = (bench::BuildDir() / "calcuvane-headless").string();
  std::string dir = bench::BuildDir().string();
  for (auto _ : state) {
    if (RunOnce(runner, dir) != 0) {
      state.SkipWithError("calcuvane-headless --keys 5y did not quit with status 0");
      break;
    }
  }
}
BENCHMARK(HeadlessStartToQuit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
