// The speaker as heard: SDL's disk driver writes the samples the window
// makes, so the square waves and the silent gap between two tones can be
// measured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "front_ends/window/speaker_audio.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRate = 48000;

struct Stretch {
  std::size_t begin;
  std::size_t end;  // one past the last sample
  bool sounding;
};

// The samples cut into runs of sound and of silence (0).
std::vector<Stretch> Stretches(const std::vector<std::int16_t>& samples) {
  std::vector<Stretch> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    bool sounding = samples[i] != 0;
    if (runs.empty() || runs.back().sounding != sounding) runs.push_back(Stretch{i, i, sounding});
    runs.back().end = i + 1;
  }
  return runs;
}

// Frequency of a square wave from its sign changes.
double Pitch(const std::vector<std::int16_t>& samples, const Stretch& run) {
  int changes = 0;
  for (std::size_t i = run.begin + 1; i < run.end; ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
  return changes / 2.0 / (static_cast<double>(run.end - run.begin) / kRate);
}

TEST(SpeakerSound, TonesKeepTheirPitchAndTheShortGapsBetweenThem) {
  fs::path raw = fs::temp_directory_path() / ("calcuvane-speaker-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
  // Several tones, so that some gap falls inside one block of samples,
  // where a gap applied only at block edges would vanish.
  const std::vector<double> tones = {440.0, 880.0, 440.0, 880.0, 440.0, 880.0};
  std::vector<Clock::duration> gaps;
  {
    sdl_window::SpeakerAudio speaker;
    ASSERT_TRUE(speaker.Open()) << SDL_GetError();
    Clock::time_point off{};
    for (std::size_t i = 0; i < tones.size(); ++i) {
      if (i > 0) gaps.push_back(Clock::now() - off);
      speaker.Change(true, tones[i]);
      std::this_thread::sleep_for(60ms);
      off = Clock::now();
      speaker.Change(false, 0.0);
      std::this_thread::sleep_for(5ms);  // the gap the tutor leaves after a tone
    }
    std::this_thread::sleep_for(300ms);  // until all of it has been played
  }
  SDL_Quit();

  std::ifstream in(raw, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
  fs::remove(raw);

  std::vector<Stretch> sound;
  for (const Stretch& run : Stretches(samples)) {
    if (run.sounding) sound.push_back(run);
  }
  ASSERT_EQ(sound.size(), tones.size()) << "every tone heard on its own";
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_NEAR(Pitch(samples, sound[i]), tones[i], tones[i] * 0.02) << "tone " << i;
    if (i == 0) continue;
    double gapSamples = static_cast<double>(sound[i].begin - sound[i - 1].end);
    double wantedSamples = std::chrono::duration<double>(gaps[i - 1]).count() * kRate;
    EXPECT_GE(gapSamples, wantedSamples - 2) << "the silent gap before tone " << i << " is kept";
  }
}

}  // namespace
