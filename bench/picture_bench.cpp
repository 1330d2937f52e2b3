// Decoding a whole picture, and revealing a page on the screen by the
// dissolve with no pacing.
#include <benchmark/benchmark.h>

#include "bench_machine.h"
#include "graphics/graphics.h"

namespace {

void DecodeSplashPicture(benchmark::State& state) {
  if (!bench::AtMainMenu().ready) {
    state.SkipWithError("the tutor did not reach its main menu (is PAK\\ built?)");
    return;
  }
  for (auto _ : state) {
    int loaded = gfx::LoadPcx(1, "PAK\\MORVEK.PCX");
    if (loaded == 0) {
      state.SkipWithError("PAK\\MORVEK.PCX did not decode");
      break;
    }
    benchmark::DoNotOptimize(gfx::pages[1][8000]);
  }
}
BENCHMARK(DecodeSplashPicture)->Unit(benchmark::kMicrosecond);

void DissolveWholeScreen(benchmark::State& state) {
  if (!bench::AtMainMenu().ready || gfx::LoadPcx(1, "PAK\\MORVEK.PCX") == 0) {
    state.SkipWithError("the tutor did not reach its main menu (is PAK\\ built?)");
    return;
  }
  bool picture = true;
  for (auto _ : state) {
    // Between the splash and the menu background, so every word changes.
    gfx::DissolveToScreen(picture ? 1 : 2);
    picture = !picture;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DissolveWholeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
