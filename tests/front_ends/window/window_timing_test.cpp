// The window sleeps while the tutor waits, yet the blink and the tune keep
// the runner's timing: the cursor's changes read back from the display, and
// the speaker's changes heard in the samples the window plays (SDL's disk
// driver), fall on the same ticks as the runner's screens and sound log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "window_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace window_test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
constexpr int kRate = 48000;                                  // what the window asks of the sound
const std::string kToTheTune = "{f5}1Ann{enter}Lee{enter}D";  // the main menu, the tune on

struct Change {
  double tick;
  bool on;
  double frequency;
};

std::string Repeat(const std::string& token, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += token;
  return keys;
}

// The runner's name entry, tick by tick: the ticks (counted from its first
// blocking read) at which the screen changes, and a pixel that changes then.
std::vector<double> RunnersBlink(int ticks, int& x, int& y) {
  std::vector<double> changes;
  Screen before = HeadlessScreen("1");
  for (int k = 1; k <= ticks; ++k) {
    Screen after = HeadlessScreen("1" + Repeat("{wait 1}", k));
    auto differs = std::mismatch(before.begin(), before.end(), after.begin());
    if (differs.first != before.end()) {
      if (changes.empty()) {
        const auto index = static_cast<int>(differs.first - before.begin());
        x = index % 320;
        y = index / 320;
      }
      changes.push_back(k);
    }
    before = after;
  }
  return changes;
}

// The differences between neighbours.
std::vector<double> Gaps(const std::vector<double>& ticks) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < ticks.size(); ++i) gaps.push_back(ticks[i] - ticks[i - 1]);
  return gaps;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

std::vector<Change> RunnersTune(int ticks) {
  fs::path dir = RunDirectory("tune-runner");
  fs::path log = dir / "sound.txt";
  Child runner({(kBuild / "calcuvane-headless").string(), "--dir", dir.string(), "--start", kStart, "--keys",
                kToTheTune + "{wait " + std::to_string(ticks) + "}", "--sound", log.string()},
               Environment(""), dir);
  EXPECT_EQ(runner.Wait(20s), 3);
  std::ifstream in(log);
  std::vector<Change> changes;
  const std::regex line(R"(tick (\d+\.\d+) (on (\d+\.\d+)|off))");
  for (std::string text; std::getline(in, text);) {
    std::smatch match;
    if (std::regex_match(text, match, line))
      changes.push_back(Change{std::stod(match[1]), match[3].matched, match[3].matched ? std::stod(match[3]) : 0.0});
  }
  fs::remove_all(dir);
  return changes;
}

// The speaker's changes in the samples played: where sound starts and stops,
// in ticks from the first sample, with the pitch of each sound.
std::vector<Change> HeardTune(const fs::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
  std::vector<Change> changes;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= samples.size(); ++i) {
    const bool ends = i == samples.size() || (samples[i] != 0) != (samples[start] != 0);
    if (!ends) continue;
    const bool on = samples[start] != 0;
    int flips = 0;
    for (std::size_t k = start + 1; k < i; ++k) flips += (samples[k] > 0) != (samples[k - 1] > 0);
    const double seconds = static_cast<double>(i - start) / kRate;
    changes.push_back(
        Change{static_cast<double>(start) / kRate * kTicksPerSecond, on, on ? flips / 2.0 / seconds : 0.0});
    start = i;
  }
  if (!changes.empty() && !changes.front().on) changes.erase(changes.begin());  // the silence before the first sound
  return changes;
}

bool Alike(const Change& heard, const Change& logged) {
  return heard.on == logged.on && (!heard.on || std::abs(heard.frequency - logged.frequency) < 0.05 * logged.frequency);
}

// The longest stretch of changes heard that the log holds with the same
// pitches and the same spacing (within half a tick: a change told too late
// for its block of samples is heard a block later).
std::size_t LongestMatch(const std::vector<Change>& heard, const std::vector<Change>& logged) {
  std::size_t best = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    for (std::size_t j = 0; j < logged.size(); ++j) {
      std::size_t n = 0;
      while (i + n < heard.size() && j + n < logged.size() && Alike(heard[i + n], logged[j + n]) &&
             (n == 0 || std::abs((heard[i + n].tick - heard[i + n - 1].tick) -
                                 (logged[j + n].tick - logged[j + n - 1].tick)) < 0.5))
        ++n;
      best = std::max(best, n);
    }
  }
  return best;
}

TEST_F(WindowTest, TheCursorBlinksOnTheRunnersTicks) {
  int x = 0, y = 0;
  const std::vector<double> runner = Gaps(RunnersBlink(16, x, y));
  ASSERT_FALSE(runner.empty()) << "the runner's cursor never blinked";

  fs::path dir = RunDirectory("blink");
  auto window = StartWindow(dir, {"--keys", "1"});
  WindowId id = display_->FindWindow(kTitle, 10s);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Shows(id, HeadlessScreen("1"), "name-entry"));

  // The moments the cursor's pixel changes over a few seconds, live.
  std::vector<double> seen;
  const Clock::time_point start = Clock::now();
  std::uint8_t last = display_->ScreenPixel(id, x, y);
  while (Clock::now() - start < 3s) {
    std::this_thread::sleep_for(2ms);
    const std::uint8_t now = display_->ScreenPixel(id, x, y);
    if (now == last) continue;
    last = now;
    seen.push_back(std::chrono::duration<double>(Clock::now() - start).count() * kTicksPerSecond);
  }
  const std::vector<double> gaps = Gaps(seen);
  ASSERT_GE(gaps.size(), 6u) << "the cursor blinked " << seen.size() << " times in 3 seconds";
  const double mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / static_cast<double>(gaps.size());
  EXPECT_NEAR(Median(gaps), Median(runner), 0.5);
  EXPECT_NEAR(mean, Median(runner), 0.3);
  display_->Close(id);
  EXPECT_EQ(window->Wait(10s), 0) << ErrorsOf(dir);
  fs::remove_all(dir);
}

TEST_F(WindowTest, TheTuneIsHeardOnTheRunnersTicks) {
  const std::vector<Change> logged = RunnersTune(800);
  ASSERT_GT(logged.size(), 100u);

  fs::path dir = RunDirectory("tune");
  fs::path raw = dir / "sound.raw";
  auto window = StartWindow(dir, {"--keys", kToTheTune}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()});
  WindowId id = display_->FindWindow(kTitle, 10s);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Shows(id, HeadlessScreen(kToTheTune), "menu-with-tune"));
  std::this_thread::sleep_for(4s);
  display_->Close(id);
  ASSERT_EQ(window->Wait(10s), 0) << ErrorsOf(dir);

  const std::vector<Change> heard = HeardTune(raw);
  // Four seconds of the tune change the speaker about 36 times.
  EXPECT_GE(LongestMatch(heard, logged), 24u) << heard.size() << " changes heard";
  fs::remove_all(dir);
}

}  // namespace
