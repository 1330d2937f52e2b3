// A school on one server: 40 classes of 30 pupils, 300 of them saving about
// once a second at random moments, each from its own loopback address over
// its own kept-alive connection (some 300 saves a second), and a teacher's
// class view once the Authorization is remembered. The server is the built
// program over a school folder in /tmp; make bench reports, nothing asserts.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdio.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "bench_server.h"
#include "raw_connection.h"

namespace {

using Clock = std::chrono::steady_clock;
// Pupils are dealt to classes by remainder, so 300 savers over 40 classes put 8 in each of the
// first 20 and 7 in each of the rest.
constexpr int kClasses = 40, kPupilsEach = 30, kSaving = 300;
constexpr auto kRun = std::chrono::seconds(10);

std::string ClassName(int c) {
  char name[8];
  std::snprintf(name, sizeof name, "C%02d", c);
  return name;
}

// calcuvane-school's output for the command.
std::string SchoolTool(const std::filesystem::path& school, const std::string& words) {
  // Only standard output is captured here, so a message on standard error cannot get into a class
  // code.
  const std::string command = std::string(CALCUVANE_SCHOOL_PATH) + " --school '" + school.string() + "' " + words;
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) out += line;
    ::pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// codes[c] is the code of ClassName(c). The list is empty until BenchServer runs the callback from
// MakeSchool.
struct MadeSchool {
  std::vector<std::string> codes;
};

// The returned callback keeps a reference to made, so the caller declares its MadeSchool before
// the server and it outlives it. The callback's result is the server's arguments.
BenchServer::Records MakeSchool(MadeSchool& made) {
  return [&made](const std::filesystem::path& folder) {
    const std::filesystem::path school = folder / "school";
    std::filesystem::create_directory(school);
    // The passphrase file has to be written and closed before add-teacher reads it; the class and
    // the teacher both exist before assign joins them.
    std::ofstream(folder / "teacher.pw") << "bench passphrase\n";
    for (int c = 0; c < kClasses; ++c) made.codes.push_back(SchoolTool(school, "add-class " + ClassName(c)));
    SchoolTool(school, "add-teacher bench --passphrase-file '" + (folder / "teacher.pw").string() + "'");
    SchoolTool(school, "assign bench C00");
    return std::vector<std::string>{"--school", school.string()};
  };
}

// Builds the pupil's k-th save as raw HTTP. The class comes from pupil % kClasses, so code must be
// the one at that same index. The topic moves on with k: save 5 sets topic 1 to 15 tried.
std::string SaveRequest(int pupil, const std::string& code, int k) {
  records::StudentRecord record = PupilNumber(pupil);
  record.topicTried[0][k % 4] = static_cast<std::int16_t>(10 + k);
  record.topicDate[0][k % 4] = {2026, 5, 1};  // a finished Practice has its date
  const std::string path =
      "/api/classes/" + ClassName(pupil % kClasses) + "/pupils/" + record.lastName + "/" + record.firstName;
  // The body is the record's own bytes, so the stated length has to equal sizeof record.
  return "PUT " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Calcuvane-Class-Code: " + code +
         "\r\nX-Calcuvane-Topics: " + std::to_string(k % 4) + "\r\nContent-Length: 160\r\n\r\n" +
         std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// One pupil saving about once a second until the end; the times answered.
void SaveEverySecond(int port, int pupil, const std::string& code, Clock::time_point end, std::vector<double>& times,
                     std::atomic<int>& failed) {
  // Seeding with the pupil's number gives each pupil its own pauses, the same ones in every run.
  std::mt19937 random(static_cast<unsigned>(pupil));
  // Pauses from 0 to 2000 ms average one second.
  std::uniform_int_distribution<int> pause(0, 2000);
  // The first wait is halved, to at most a second, and spreads the pupils' starts so that they
  // don't all save at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(pause(random) / 2));
  // The remainder keeps the second number within 1 to 250: pupil 299 gives 2 and 50.
  const std::string address = server_test::LoopbackAddress(1 + pupil / 250, 1 + pupil % 250);
  auto connection = std::make_unique<server_test::RawConnection>(port, address.c_str());
  // The end is looked at only before a save, so a thread may finish later by its last answer and a
  // pause of up to two seconds.
  for (int k = 0; Clock::now() < end; ++k) {
    const auto start = Clock::now();
    // A failed send drops the connection and leaves the answer empty; a new connection is opened
    // below, outside the timed part, for the next save.
    if (!connection->Send(SaveRequest(pupil, code, k))) connection.reset();
    const std::string answer = connection ? connection->Answer() : std::string();
    if (server_test::StatusOf(answer) == 204)
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    else
      ++failed;
    if (!connection) connection = std::make_unique<server_test::RawConnection>(port, address.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
  }
}

void ThreeHundredPupilsOfFortyClasses(benchmark::State& state) {
  server_test::RaiseOpenFiles();
  // Declared before the server because the server's callback fills it.
  MadeSchool school;
  BenchServer server("/tmp", {}, MakeSchool(school));
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  // Each thread appends to its own vector, so no lock is needed; the outer vector gets its full
  // size first because the threads hold references into it. Only failed is shared, and it is
  // atomic.
  std::vector<std::vector<double>> times(kSaving);
  std::atomic<int> failed{0};
  for (auto _ : state) {
    const auto end = Clock::now() + kRun;
    std::vector<std::thread> pupils;
    for (int p = 0; p < kSaving; ++p)
      pupils.emplace_back(SaveEverySecond, server.Port(), p, std::cref(school.codes[p % kClasses]), end,
                          std::ref(times[p]), std::ref(failed));
    // All threads must have ended before their times are read below.
    for (std::thread& pupil : pupils) pupil.join();
  }
  std::vector<double> all;
  for (const auto& one : times) all.insert(all.end(), one.begin(), one.end());
  state.counters["saves"] = static_cast<double>(all.size());
  // The rate divides by the planned ten seconds, not by the time the threads really took: 3,000
  // saves give 300 a second.
  state.counters["saves_per_s"] = static_cast<double>(all.size()) / std::chrono::seconds(kRun).count();
  state.counters["failed"] = failed.load();
  state.counters["median_ms"] = Percentile(all, 0.5);
  state.counters["p99_ms"] = Percentile(all, 0.99);
}
// One iteration is already the full ten-second run; more would add to the saves while the rate
// still divided by a single run.
BENCHMARK(ThreeHundredPupilsOfFortyClasses)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The class view of a full class, the teacher's Authorization remembered.
void TeacherClassViewRemembered(benchmark::State& state) {
  MadeSchool school;
  BenchServer server("/tmp", {}, MakeSchool(school));
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  httplib::Client pupil("127.0.0.1", server.Port());
  for (int p = 0; p < kPupilsEach; ++p) {
    // Multiples of kClasses leave remainder 0, so pupils 0, 40, 80 and so on all fall in C00, the
    // class assigned to the teacher, and codes[0] fits them all.
    const std::string request = SaveRequest(p * kClasses, school.codes[0], 0);
    server_test::RawConnection connection(server.Port());
    connection.Send(request);
    // Reading the answer makes each save wait for the server before the next one starts.
    connection.Answer();
  }
  httplib::Client teacher("127.0.0.1", server.Port());
  teacher.set_keep_alive(true);
  teacher.set_basic_auth("bench", "bench passphrase");
  // This first request is left out of the times, since the server has not yet seen the
  // Authorization; the timed ones repeat it on the same client.
  if (!teacher.Get("/classes/C00")) return state.SkipWithError("the class view did not come");
  std::vector<double> times;
  for (auto _ : state) {
    // Each request is timed by hand as well, because the percentiles need the single times and not
    // only the benchmark's mean.
    const auto start = Clock::now();
    const auto answer = teacher.Get("/classes/C00");
    if (!answer || answer->status != 200) return state.SkipWithError("the class view was refused");
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["median_ms"] = Percentile(times, 0.5);
  state.counters["p99_ms"] = Percentile(times, 0.99);
}
// The fixed count gives 200 single times for the percentiles, however fast the view is.
BENCHMARK(TeacherClassViewRemembered)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
