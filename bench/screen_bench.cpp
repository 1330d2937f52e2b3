// Reading the text back off the main menu's screen, as the headless runner
// does at every blocking read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_machine.h"
#include "formats/pcx_codec.h"
#include "front_ends/headless/screen_reader.h"

namespace {

void ReadMenuScreenBack(benchmark::State& state) {
  const bench::MenuMachine& machine = bench::AtMainMenu();
  std::vector<std::uint8_t> file;
  pcx::Rows sheet;
  std::string error;
  if (!machine.ready || !pcx::ReadFile((bench::BuildDir() / "PAK" / "font.pcx").string(), file, error) ||
      !pcx::Decode(file, sheet, error)) {
    state.SkipWithError(("no glyph sheet or no menu screen: " + error).c_str());
    return;
  }
  screen_reader::Reader reader(sheet.bytes.data(), sheet.height);
  for (auto _ : state) {
    std::string lines = reader.Lines(machine.menuScreen);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(ReadMenuScreenBack)->Unit(benchmark::kMicrosecond);

}  // namespace
