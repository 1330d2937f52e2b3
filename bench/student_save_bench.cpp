// A save into a class file of 1,000 pupils, as the tutor makes it at the
// mode menu: the lock, the file read, the pupil's record merged, the
// temporary file written and synced, the rename, the folder synced.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "front_ends/shared/scripted_front_end.h"
#include "platform/machine_control.h"
#include "records/student_record.h"

namespace {

constexpr int kPupils = 1000;
constexpr int kSaves = 100;

// Letters only: pupil n is "Pupil" + n written in the letters a to j.
records::StudentRecord PupilNumber(int n) {
  records::StudentRecord record = {};
  std::snprintf(record.firstName, sizeof record.firstName, "Pupil");
  for (int i = 0, rest = n; i < 4; ++i, rest /= 10) record.lastName[3 - i] = static_cast<char>('a' + rest % 10);
  record.lastName[0] = static_cast<char>(record.lastName[0] - 'a' + 'A');
  return record;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void SaveIntoAClassOfAThousand(benchmark::State& state) {
  char pattern[] = "/tmp/calcuvane-save-bench-XXXXXX";
  if (!::mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    std::ofstream file(dir / "studat.dat", std::ios::binary);
    for (int n = 0; n < kPupils; ++n) {
      const records::StudentRecord record = PupilNumber(n);
      file.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
  }
  platform::ScriptedFrontEnd front;
  front.EchoConsole(false);
  platform::MachineConfig config;
  config.directory = dir.string();
  platform::PowerOn(front, config);

  std::vector<double> milliseconds;
  for (auto _ : state) {
    for (int save = 0; save < kSaves; ++save) {
      records::state.currentRecord = PupilNumber(save * 7 % kPupils);
      records::state.topicsRunSinceSignIn = 0;
      records::StorePracticeResult(1 + save % 3, 1 + save % 2, 10, static_cast<std::int16_t>(save % 11), {2026, 5, 1});
      const auto start = std::chrono::steady_clock::now();
      if (!records::SaveStudentRecord()) state.SkipWithError("a save failed");
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  state.counters["median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["worst_ms"] = Percentile(milliseconds, 1.0);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "studat.dat"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(SaveIntoAClassOfAThousand)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
