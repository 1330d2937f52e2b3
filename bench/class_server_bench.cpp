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

#include "bench_server.h"
#include "formats/student_records.h"

namespace {

using Clock = std::chrono::steady_clock;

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
