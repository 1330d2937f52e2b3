// The class's history through the server: a class of 30 pupils with a
// school year of it (30 x 180 days x 20 answers, about 110,000 lines): the
// teacher's dashboard, a pupil's page and the history's CSV, and one line
// posted beside a pupil's save.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "bench_server.h"
#include "history/history_line.h"

namespace {

constexpr int kPupils = 30, kDays = 180, kAnswers = 20;

std::string Names(const records::StudentRecord& r) { return std::string(r.lastName) + "/" + r.firstName; }

history::Line LineOf(const records::StudentRecord& r, std::time_t when, int topic) {
  history::Line line;
  line.time = history::FormatTime(when, 0);
  line.last = r.lastName;
  line.first = r.firstName;
  line.topic = topic;
  return line;
}

// A school year of answers and Practices, and the class file they belong to.
void FillClass(const std::filesystem::path& folder) {
  std::ofstream records(folder / "studat.dat", std::ios::binary);
  std::ofstream file(folder / "history.csv", std::ios::binary);
  file << history::kHeader << "\n";
  const std::time_t start = std::time(nullptr) - kDays * 86400L;
  for (int p = 0; p < kPupils; ++p) {
    const records::StudentRecord record = PupilNumber(p);
    records.write(reinterpret_cast<const char*>(&record), sizeof record);
  }
  for (int day = 0; day < kDays; ++day) {
    for (int p = 0; p < kPupils; ++p) {
      const records::StudentRecord record = PupilNumber(p);
      const int topic = (day / 9 + p) % records::kTopicCount;
      int right = 0;
      for (int a = 0; a < kAnswers; ++a) {
        history::Line line = LineOf(record, start + day * 86400L + p * 60 + a * 20, topic);
        line.problem = std::to_string(1 + a % 7) + "/8+1/8";
        line.right = (a + p + day) % 4 != 0;
        line.answer = line.right ? std::to_string(2 + a % 7) + "/8" : "2/16";
        line.mistake = line.right ? "" : "denominators-added";
        right += line.right;
        file << history::FormatLine(line);
      }
      history::Line practice = LineOf(record, start + day * 86400L + p * 60 + 500, topic);
      practice.kind = history::Kind::Practice;
      practice.tried = kAnswers;
      practice.correct = right;
      practice.percent = right * 100 / kAnswers;
      file << history::FormatLine(practice);
    }
  }
}

void TeacherViewOfAYear(benchmark::State& state, const char* path) {
  BenchServer server("/tmp");
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  FillClass(server.Folder());
  httplib::Client client("127.0.0.1", server.Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_basic_auth("teacher", "bench passphrase");
  std::size_t bytes = 0;
  const std::string target = std::string(path) == "pupil" ? "/pupils/" + Names(PupilNumber(7)) + "?range=all" : path;
  for (auto _ : state) {
    const auto answer = client.Get(target.c_str());
    if (!answer || answer->status != 200) return state.SkipWithError("the teacher's view was not answered");
    bytes = answer->body.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(TeacherViewOfAYear, dashboard, "/class")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TeacherViewOfAYear, pupil_page, "pupil")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TeacherViewOfAYear, history_csv, "/api/history.csv")->Unit(benchmark::kMillisecond)->UseRealTime();

// The teacher's first view after the server starts: the whole year's
// history read from the file before the dashboard is drawn.
void FirstDashboardOfAYear(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto server = std::make_unique<BenchServer>("/tmp");
    if (server->Port() <= 0) return state.SkipWithError("the server did not start");
    FillClass(server->Folder());
    httplib::Client client("127.0.0.1", server->Port());
    client.set_tcp_nodelay(true);
    client.set_basic_auth("teacher", "bench passphrase");
    state.ResumeTiming();
    const auto answer = client.Get("/class");
    state.PauseTiming();
    if (!answer || answer->status != 200) return state.SkipWithError("the teacher's view was not answered");
    server.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstDashboardOfAYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One answer's line posted into the year's history (kept once: the file is
// read for it first), as a page sends it after each problem.
void PostOneLineIntoAYear(benchmark::State& state) {
  BenchServer server("/tmp");
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  FillClass(server.Folder());
  httplib::Client client("127.0.0.1", server.Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const records::StudentRecord record = PupilNumber(3);
  std::time_t when = std::time(nullptr);
  for (auto _ : state) {
    history::Line line = LineOf(record, ++when, 0);
    line.problem = "1/8+1/8";
    line.answer = "1/4";
    line.right = true;
    const auto answer =
        client.Post(("/api/pupils/" + Names(record) + "/history").c_str(), history::FormatLine(line), "text/csv");
    if (!answer || answer->status != 204) return state.SkipWithError("the line was not kept");
  }
}
BENCHMARK(PostOneLineIntoAYear)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
