// A class list of 10,000 lines into a school: the real calcuvane-school
// import-roster (read, fold the names, hash the PINs, replace the list),
// and the reading and folding alone (make bench reports, nothing asserts).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "school/roster.h"

namespace {

constexpr int kLines = 10000;

// Names a school's system writes: accents, apostrophes, two words.
std::string ClassList() {
  static const char* const kFirst[] = {"José", "Zoë", "Seán", "Mary-Jane", "Ann", "Łucja", "Bo", "Thérèse"};
  std::string list = "\xEF\xBB\xBFlast_name;first_name;pin\r\n";
  for (int i = 0; i < kLines; ++i) {
    std::string last = "O'";
    for (int n = i; last.size() < 7; n /= 26) last += static_cast<char>('a' + n % 26);
    char pin[8];
    std::snprintf(pin, sizeof pin, "%04d", i % 10000);
    list += "\"De " + last + "\";" + kFirst[i % 8] + ";" + pin + "\r\n";
  }
  return list;
}

void ReadAndFoldTenThousandLines(benchmark::State& state) {
  const std::string list = ClassList();
  for (auto _ : state) {
    const school::RosterReading reading = school::ReadRosterCsv(list, nullptr);
    // The callback hands each PIN back unchanged, so no hashing enters this measure.
    const school::TypedRoster typed =
        school::TypeRoster(reading.listed, [](const school::RosterPupil&, const std::string& pin) { return pin; });
    benchmark::DoNotOptimize(typed.pupils.size());
  }
}
BENCHMARK(ReadAndFoldTenThousandLines)->Unit(benchmark::kMillisecond);

void ImportRosterOfTenThousandLines(benchmark::State& state) {
  char pattern[] = "/tmp/calcuvane-school-bench-XXXXXX";
  if (!::mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  // The temporary stream is closed at the end of this statement, so the whole list is on disk
  // before the tool reads it.
  std::ofstream(dir / "list.csv", std::ios::binary) << ClassList();
  const std::string school = std::string(CALCUVANE_SCHOOL_PATH) + " --school " + (dir / "school").string();
  std::filesystem::create_directory(dir / "school");
  const std::string import = school + " import-roster 5B " + (dir / "list.csv").string() + " >/dev/null";
  // The class must exist before the import. This first import is not timed, so each timed one
  // replaces a list that is already there.
  if (std::system((school + " add-class 5B >/dev/null").c_str()) != 0 || std::system(import.c_str()) != 0) {
    // No return is needed: after SkipWithError the loop below runs no iterations, and the folder
    // is still removed.
    state.SkipWithError("calcuvane-school refused the list");
  }
  for (auto _ : state) benchmark::DoNotOptimize(std::system(import.c_str()));
  std::filesystem::remove_all(dir);
}
// The work is done in a child process, so wall time is measured rather than this process's own CPU
// time.
BENCHMARK(ImportRosterOfTenThousandLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
