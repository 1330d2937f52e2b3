#include <map>
#include <set>

#include "input_fixture.h"

namespace input_test {
namespace {

TEST(Melody, TableObeysEveryCount) {
  const std::set<int> frequencies = {0, 131, 147, 164, 175, 196, 208, 220, 247, 262, 294, 329};
  std::map<int, int> durations;
  int rests = 0;
  int ticks = 0;
  for (const input::MelodyNote& note : input::melody) {
    EXPECT_TRUE(frequencies.count(note.frequency)) << note.frequency;
    ++durations[note.duration];
    ticks += note.duration;
    if (note.frequency == 0) {
      ++rests;
      EXPECT_EQ(note.duration, 1);
    }
  }
  EXPECT_EQ(input::kMelodyLength, 97);
  EXPECT_EQ(durations, (std::map<int, int>{{1, 10}, {2, 70}, {4, 6}, {8, 11}}));
  EXPECT_EQ(rests, 6);
  EXPECT_EQ(ticks, 262);
  EXPECT_EQ(ticks + input::kMelodyLength, 359);

  const input::MelodyNote first[10] = {{262, 2}, {262, 4}, {262, 2}, {262, 2}, {247, 2},
                                       {220, 2}, {196, 2}, {262, 2}, {247, 2}, {262, 2}};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(input::melody[i].frequency, first[i].frequency) << i;
    EXPECT_EQ(input::melody[i].duration, first[i].duration) << i;
  }
  const input::MelodyNote last[5] = {{164, 2}, {131, 2}, {147, 2}, {131, 8}, {0, 1}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(input::melody[92 + i].frequency, last[i].frequency) << i;
    EXPECT_EQ(input::melody[92 + i].duration, last[i].duration) << i;
  }
}

using TimerTick = InputTest;

// Starts the callback's chain as the first entry field does, and lets it run.
void StartChain() {
  input::InstallTimerHook(input::TimerTick);
  input::tickCountdown = 1;
}

TEST_F(TimerTick, MelodyIsSilentUntilTheChainHasStarted) {
  input::InstallTimerHook(input::TimerTick);
  input::soundOn = 1;
  input::EnableMelody();
  input::Delay(5.0f);
  EXPECT_TRUE(machine.Sounds().empty());
}

TEST_F(TimerTick, OnePassPlaysEveryNoteWithAGapAfterEach) {
  input::soundOn = 1;
  input::EnableMelody();
  const std::uint32_t start = input::ReadTicks();
  StartChain();
  // The first note starts at the next tick, and again one pass (359 ticks)
  // later: wait to the tick before that.
  while (input::ReadTicks() < start + 359) {}
  int notes = 0;
  for (const platform::SoundEvent& e : machine.Sounds()) notes += e.on;
  EXPECT_EQ(notes, 97 - 6);
  EXPECT_NEAR(machine.Sounds()[0].frequency, 1193182.0 / (1193182 / 262), 0.01);
  EXPECT_EQ(input::noteIndex, 0);
  EXPECT_FALSE(platform::SpeakerOn());
}

TEST_F(TimerTick, StopMelodySilencesAndKeepsThePosition) {
  input::soundOn = 1;
  input::EnableMelody();
  StartChain();
  input::Delay(2.0f);
  const std::uint16_t position = input::noteIndex;
  input::StopMelody();
  EXPECT_FALSE(platform::SpeakerOn());
  EXPECT_EQ(input::noteIndex, position);
  input::Delay(2.0f);
  EXPECT_GT(input::noteIndex, position);  // silent stepping goes on
  EXPECT_FALSE(platform::SpeakerOn());
}

TEST_F(TimerTick, CursorBlinksFiveTicksOnFiveOffAndTheTuneStandsStill) {
  LoadPatternFont();
  input::soundOn = 1;
  input::InstallTimerHook(input::TimerTick);
  input::ShowCursor(80, 50);
  const std::uint16_t position = input::noteIndex;
  // Sample the bar's colour at every tick for 40 ticks.
  std::string seen;
  std::uint32_t tick = input::ReadTicks();
  for (int i = 0; i < 40; ++i) {
    while (input::ReadTicks() == tick) {}
    tick = input::ReadTicks();
    const std::uint8_t byte = platform::VideoMemory()[(48 / 2) * 80 + 20];
    seen += byte ? '1' : '0';
  }
  // After the first redraw (which draws colour 1 again) the bar alternates
  // in runs of exactly 5 ticks.
  std::vector<int> runs;
  for (std::size_t i = 0, j; i < seen.size(); i = j) {
    for (j = i; j < seen.size() && seen[j] == seen[i]; ++j) {}
    runs.push_back(static_cast<int>(j - i));
  }
  ASSERT_GE(runs.size(), 5u) << seen;
  for (std::size_t r = 1; r + 1 < runs.size(); ++r) EXPECT_EQ(runs[r], 5) << seen;
  EXPECT_EQ(input::noteIndex, position);
  EXPECT_TRUE(machine.Sounds().empty());
  input::HideCursor(0);
}

// Turning the sound off lets the sounding note end at its gap; the notes
// after it stay silent until the sound is on again.
TEST_F(TimerTick, SoundOffLetsTheCurrentNoteEndAndKeepsTheNextSilent) {
  input::soundOn = 1;
  input::EnableMelody();
  StartChain();
  input::Delay(1.0f);
  const std::size_t heard = machine.Sounds().size();
  input::soundOn = 0;
  input::Delay(3.0f);
  int startedWhileOff = 0;
  for (std::size_t i = heard; i < machine.Sounds().size(); ++i) startedWhileOff += machine.Sounds()[i].on;
  EXPECT_EQ(startedWhileOff, 0);
  EXPECT_FALSE(platform::SpeakerOn());
  input::soundOn = 1;
  const std::uint16_t next = input::noteIndex;
  input::Delay(1.0f);
  ASSERT_GT(machine.Sounds().size(), heard);
  bool resumed = false;
  for (std::size_t i = heard; i < machine.Sounds().size(); ++i) resumed |= machine.Sounds()[i].on;
  EXPECT_TRUE(resumed);
  EXPECT_NE(next, 0);
}

}  // namespace
}  // namespace input_test
