#include "bench_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

BenchServer::BenchServer(const char* base, std::vector<std::string> more, const Records& records) {
  std::string pattern = std::string(base) + "/calcuvane-server-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) return;
  folder_ = pattern;
  std::ofstream(folder_ / "passphrase") << "bench passphrase\n";
  const std::string out = (folder_ / "out").string();
  std::vector<std::string> args = {CALCUVANE_SERVER_PATH, "--listen", "127.0.0.1:0"};
  const std::vector<std::string> named =
      records ? records(folder_)
              : std::vector<std::string>{"--records", folder_.string(), "--teacher-passphrase-file",
                                         (folder_ / "passphrase").string()};
  args.insert(args.end(), named.begin(), named.end());
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  for (int tries = 0; tries < 500 && port_ <= 0 && pid_ > 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = line.find("127.0.0.1:");
    if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 10);
  }
}

BenchServer::~BenchServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

long BenchServer::ResidentKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

records::StudentRecord PupilNumber(int n) {
  records::StudentRecord record = {};
  std::memcpy(record.firstName, "Pupil", 5);
  for (int i = 0, rest = n; i < 5; ++i, rest /= 10) record.lastName[4 - i] = static_cast<char>('a' + rest % 10);
  record.lastName[0] = static_cast<char>(record.lastName[0] - 'a' + 'A');
  for (int t = 0; t < 10; t += 1 + n % 3) {
    record.topicTried[t / 4][t % 4] = 10;
    record.topicCorrect[t / 4][t % 4] = static_cast<std::int16_t>((n + t) % 11);
    record.topicDate[t / 4][t % 4] = {2026, 5, 1};
  }
  return record;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}
