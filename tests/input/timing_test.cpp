/*
 * Measures waits, tones and chimes against the machine's simulated clock, whose ticks come about
 * 18.2 times a second. Limits are given as ranges because a wait can begin partway through a tick.
 * The last tests start just before midnight, where the BIOS count falls back to zero and the tick
 * reader must still move forward.
 */
#include "input_fixture.h"

namespace input_test {
namespace {

using Timing = InputTest;

struct DelayCase {
  float seconds;
  double least, most;  // ticks
};

TEST_F(Timing, DelayWaitsItsTicksPlusUpToOne) {
  // 1.5 seconds is 27.3 ticks, hence the range 27 to 29. A zero or negative time waits at most for
  // the next tick.
  const DelayCase cases[] = {{1.5f, 27.0, 29.0}, {0.0f, 0.0, 1.05}, {1.0f, 18.0, 20.0}, {-3.0f, 0.0, 1.05}};
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    input::ReadTicks();
    const double start = Ticks();
    input::Delay(c.seconds);
    const double waited = Ticks() - start;
    EXPECT_GE(waited, c.least);
    EXPECT_LE(waited, c.most);
  }
}

TEST_F(Timing, DelayKeepsKeysAndDelayOrKeyEndsAtOneAndDiscardsIt) {
  double waited = 0;
  // The x typed ahead ends the wait at once and is thrown away, so the next read gets y.
  const int status = Run("{ahead x}y", [&] {
    const double start = Ticks();
    input::DelayOrKey(1.0f);
    waited = Ticks() - start;
    EXPECT_FALSE(platform::KeyAvailable());
    EXPECT_EQ(input::GetKey(""), 'y');
  });
  EXPECT_EQ(status, 0);
  EXPECT_LT(waited, 1.0);
}

TEST_F(Timing, CalibrationCountsTheReadsOfTwoTicks) {
  input::CalibrateDelay();
  // The headless clock moves 1/64 tick a read.
  EXPECT_GE(input::delayLoopCount, 127u);
  // Two ticks at 64 reads each make 128, with one read of leeway on either side.
  EXPECT_LE(input::delayLoopCount, 129u);
}

TEST_F(Timing, ToneSoundsItsTicksThenStops) {
  input::Tone(440, 3);
  const auto& sounds = machine.Sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_TRUE(sounds[0].on);
  // The timer takes a whole divisor: 1193182 / 440 is cut to 2711, which sounds at about 440.13
  // Hz.
  EXPECT_NEAR(sounds[0].frequency, 1193182.0 / (1193182 / 440), 0.01);
  EXPECT_FALSE(sounds[1].on);
  EXPECT_GE(sounds[1].tick - sounds[0].tick, 3.0);
  EXPECT_LE(sounds[1].tick - sounds[0].tick, 4.05);
  // 18 Hz would need the divisor 66287, more than the timer's 16 bits hold.
  input::Tone(18, 1);  // too low to sound
  EXPECT_EQ(machine.Sounds().size(), 2u);
}

TEST_F(Timing, ChimeSoundsOnlyWithTheSoundOn) {
  const double start = Ticks();
  input::ChimeRight();
  // With the sound off the chime returns without using up any time.
  EXPECT_EQ(Ticks(), start);
  EXPECT_TRUE(machine.Sounds().empty());
  input::soundOn = 1;
  input::ChimeRight();
  const auto& sounds = machine.Sounds();
  // Two tones, each with an on and an off event, so the starts are at 0 and 2.
  ASSERT_EQ(sounds.size(), 4u);
  EXPECT_NEAR(sounds[0].frequency, 440.0, 0.5);
  EXPECT_NEAR(sounds[2].frequency, 880.0, 1.0);
}

class Midnight : public InputTest {
 protected:
  // Two seconds before midnight.
  Midnight() : InputTest(platform::MachineConfig{".", 2026, 1, 5, 23, 59, 58}) {}
};

TEST_F(Midnight, DelayAcrossMidnightEndsOnTime) {
  const double start = Ticks();
  input::Delay(3.0f);
  // Three seconds are 54.6 ticks. A wait confused by the count falling back would run far past
  // this limit.
  EXPECT_LE(Ticks() - start, 56.0);
}

// The flag read elsewhere: the count falls back, and the wait still ends on time.
TEST_F(Midnight, WrapWhoseFlagWasTakenElsewhereIsAbsorbed) {
  const std::uint32_t before = input::ReadTicks();
  std::uint32_t raw = 0;
  bool passed = false;
  // Reading the time of day clears the midnight flag, so this loop uses it up and ReadTicks later
  // sees a smaller count with no flag to explain it.
  do platform::ReadTimeOfDay(raw, passed);
  while (!passed);
  const std::uint32_t after = input::ReadTicks();
  EXPECT_GT(after, before);
  // Midnight is about 36 ticks away, so the step must be small as well as forward.
  EXPECT_LT(after - before, 60u);
  const double start = Ticks();
  input::Delay(1.0f);
  EXPECT_LE(Ticks() - start, 20.0);
}

}  // namespace
}  // namespace input_test
