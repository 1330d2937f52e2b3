// The screen as the front ends take it: the machine's image of the main
// menu, rendered as a window or the page does at every frame, and the text
// read back off it as the headless runner does at every blocking read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "formats/pcx_codec.h"
#include "front_ends/shared/screen_reader.h"
#include "platform/machine.h"
#include "platform/machine_control.h"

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

// The machine's part of a frame: the screen now as colour numbers, in mode 4
// (the menu) or in mode 3 (a screen of text).
void RenderScreen(benchmark::State& state) {
  const bench::MenuMachine& machine = bench::AtMainMenu();
  if (!machine.ready) {
    state.SkipWithError("no menu screen");
    return;
  }
  // A text screen for a while, the graphics screen put back after it.
  const std::vector<std::uint8_t> graphics(platform::VideoMemory(), platform::VideoMemory() + platform::kVideoBytes);
  if (state.range(0) == 3) {
    platform::SetVideoMode(3);
    for (int row = 0; row < platform::kTextRows; ++row) platform::ConsoleWrite("Unable to open file studat.\n");
  }
  platform::ScreenImage image;
  for (auto _ : state) {
    platform::RenderScreen(image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  if (state.range(0) == 3) {
    platform::SetVideoMode(4);
    std::copy(graphics.begin(), graphics.end(), platform::VideoMemory());
  }
}
BENCHMARK(RenderScreen)->Arg(4)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
