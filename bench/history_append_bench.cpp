// One line appended to a class's history.csv beside the save it goes with:
// a class of 1,000 pupils whose history already holds a school year
// (some 110,000 lines); the append alone is timed, its lock, its cut of a
// torn tail, its write and its fdatasync; and a batch of lines of which only
// one is new, kept once.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/history_line.h"
#include "records/folder_records.h"

namespace {

constexpr int kYearLines = 110000;
constexpr int kAppends = 200;

history::Line AnswerLine(int n) {
  history::Line line;
  line.time = history::FormatTime(1788000000 + n * 60, 60);
  line.last = "PUPIL" + std::to_string(n % 30);
  line.first = "Ann";
  line.topic = n % 10;
  line.problem = "3/8+1/8";
  line.answer = n % 3 ? "1/2" : "4/16";
  line.right = n % 3 != 0;
  line.mistake = line.right ? "" : "not-reduced";
  return line;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void AppendOneLineBesideASave(benchmark::State& state) {
  char pattern[] = "/tmp/calcuvane-history-bench-XXXXXX";
  if (!::mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    std::ofstream file(dir / "history.csv", std::ios::binary);
    file << history::kHeader << "\n";
    for (int n = 0; n < kYearLines; ++n) file << history::FormatLine(AnswerLine(n));
  }
  records::FolderRecords store(dir.string());
  std::vector<double> milliseconds;
  for (auto _ : state) {
    for (int n = 0; n < kAppends; ++n) {
      records::PupilSave save{};
      std::snprintf(save.record.lastName, sizeof save.record.lastName, "PUPIL%d", n % 30);
      std::snprintf(save.record.firstName, sizeof save.record.firstName, "Ann");
      save.record.topicTried[0][0] = static_cast<std::int16_t>(n);
      save.topics = 1;
      if (store.SavePupils(&save, 1, nullptr).outcome != records::SaveOutcome::Saved) state.SkipWithError("no save");
      const std::string text = history::FormatLine(AnswerLine(kYearLines + n));
      const auto start = std::chrono::steady_clock::now();
      store.AddToHistory(text.c_str());
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  state.counters["append_median_ms"] = Median(milliseconds);
  state.counters["append_worst_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
  state.counters["history_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "history.csv"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(AppendOneLineBesideASave)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sender's batch of lines, the last of them new, into the year's history:
// each line it holds already is found in the file before the new one is
// appended (no lock: the append alone).
void AppendOnlyNewLinesIntoAYear(benchmark::State& state) {
  char pattern[] = "/tmp/calcuvane-history-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return state.SkipWithError("no temporary folder");
  const std::filesystem::path dir = pattern;
  const std::string path = (dir / "history.csv").string();
  {
    std::ofstream file(path, std::ios::binary);
    file << history::kHeader << "\n";
    for (int n = 0; n < kYearLines; ++n) file << history::FormatLine(AnswerLine(n));
  }
  int next = kYearLines;
  for (auto _ : state) {
    const std::vector<history::Line> batch = {AnswerLine(next - 2), AnswerLine(next - 1), AnswerLine(next)};
    if (history::AppendNewLines(path, batch) != 1) return state.SkipWithError("not one new line");
    ++next;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(AppendOnlyNewLinesIntoAYear)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
