// The class server on loopback: a pupil's save answered (on disk) while
// thirty pupils save at once, and the teacher's CSV and class page for a
// class file of 10,000 pupils. The server is the built program; the class
// folder lies in /tmp (on the disk) or, for the server's own cost without
// the disk's syncs, in /dev/shm.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "formats/student_records.h"

// Each benchmark owns a BenchServer for as long as it runs: the constructor starts a server
// process on a fresh folder, requests go to it over HTTP, and the destructor stops it and removes
// the folder. PupilNumber makes the records, which travel as raw struct bytes, either as a request
// body or straight into studat.dat. The save benchmark times each request inside its pupil's
// thread and reports percentiles, while the teacher benchmark leaves timing to the library. A
// failed start shows only as a Port() of 0 or less, so that is checked before the first request.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class BenchServer {
 public:
  explicit BenchServer(const char* base) {
    std::string pattern = std::string(base) + "/calcuvane-server-bench-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place; on failure pid_ and port_ stay -1.
    if (!::mkdtemp(pattern.data())) return;
    folder_ = pattern;
    std::ofstream(folder_ / "passphrase") << "bench passphrase\n";
    const std::string out = (folder_ / "out").string();
    std::vector<std::string> args = {CALCUVANE_SERVER_PATH,
                                     "--records",
                                     folder_.string(),
                                     "--listen",
                                     "127.0.0.1:0",
                                     "--teacher-passphrase-file",
                                     (folder_ / "passphrase").string()};
    // These pointers reach into the strings of args, so args must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Listening on port 0 lets the system pick a free port, so the server's standard output is
    // kept in a file to read the number from.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Polls every 10 ms, up to 500 times, so a silent server is given up after about five seconds.
    for (int tries = 0; tries < 500 && port_ <= 0 && pid_ > 0; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::ifstream in(out);
      const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::size_t at = line.find("127.0.0.1:");
      if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 10);
    }
  }
  ~BenchServer() {
    // The guard matters: kill with -1 would signal every process it may reach. Waiting for the
    // exit ensures the server is gone before its folder is.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  int Port() const { return port_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = -1;
};

// The last name is n in five letters, a for 0 to j for 9, so 123 gives "Aabcd" and names stay
// distinct below 100,000. Topics are filled in steps of 1 to 3, and the modulo 11 keeps the right
// answers within the 10 tried.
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

// Takes a copy because it sorts. The index is rounded down: of 1200 values, 0.99 picks index 1187.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

std::string PathOf(const records::StudentRecord& r) {
  return std::string("/api/pupils/") + r.lastName + "/" + r.firstName;
}

void SaveRoundTripAtThirtyPupils(benchmark::State& state, const char* base) {
  constexpr int kPupils = 30, kSavesEach = 40;
  BenchServer server(base);
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  // One list for each pupil, so the threads add their times without a lock.
  std::vector<std::vector<double>> times(kPupils);
  for (auto _ : state) {
    std::vector<std::thread> pupils;
    for (int p = 0; p < kPupils; ++p) {
      pupils.emplace_back([&, p] {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        for (int k = 0; k < kSavesEach; ++k) {
          records::StudentRecord record = PupilNumber(p);
          record.topicTried[0][k % 4] = static_cast<std::int16_t>(10 + k);  // never fewer tried than right
          const std::string body(reinterpret_cast<const char*>(&record), sizeof record);
          const auto start = Clock::now();
          const auto answer = client.Put(PathOf(record).c_str(), {{"X-Calcuvane-Topics", std::to_string(k % 4)}}, body,
                                         "application/octet-stream");
          if (answer && answer->status == 204)
            times[p].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
      });
    }
    for (std::thread& pupil : pupils) pupil.join();
  }
  std::vector<double> all;
  for (const auto& one : times) all.insert(all.end(), one.begin(), one.end());
  // Only 204 answers leave a time, so one failure makes the total differ from 1200. The sum covers
  // a single pass, which is why the registrations fix Iterations(1).
  if (all.size() != static_cast<std::size_t>(kPupils * kSavesEach)) state.SkipWithError("a save was not answered");
  state.counters["median_ms"] = Percentile(all, 0.5);
  state.counters["p99_ms"] = Percentile(all, 0.99);
}
BENCHMARK_CAPTURE(SaveRoundTripAtThirtyPupils, disk, "/tmp")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SaveRoundTripAtThirtyPupils, memory, "/dev/shm")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void TeacherViewOfTenThousand(benchmark::State& state, const char* path) {
  BenchServer server("/tmp");
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  {
    // The inner block closes the file, flushing all the records before the first request.
    std::ofstream file(server.Folder() / "studat.dat", std::ios::binary);
    for (int n = 0; n < 10000; ++n) {
      const records::StudentRecord record = PupilNumber(n);
      file.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
  }
  httplib::Client client("127.0.0.1", server.Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  // Must match the passphrase the BenchServer constructor writes.
  client.set_basic_auth("teacher", "bench passphrase");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto answer = client.Get(path);
    if (!answer || answer->status != 200) return state.SkipWithError("the teacher's view was not answered");
    bytes = answer->body.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(TeacherViewOfTenThousand, class_csv, "/api/class.csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TeacherViewOfTenThousand, class_page, "/class")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
