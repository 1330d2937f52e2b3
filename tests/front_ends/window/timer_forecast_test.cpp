// The twin's forecast: the ticks at which the timer interrupt will change the
// screen, the speaker or a vector, found by a copy of the machine that runs
// the clock on, while the machine itself stays where it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "front_ends/window/timer_forecast.h"
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "test_machine.h"

namespace {

namespace hook {
platform::InterruptHandler bios = nullptr;
int ticks = 0;

void Nothing() {}

// A blink every 5 ticks, the speaker every 7th, a vector at the 12th; every
// tick also draws and undoes a pixel and writes the speaker gate unchanged,
// which nobody can notice.
void Timer() {
  bios();
  ++hook::ticks;
  std::uint8_t* screen = platform::VideoMemory();
  screen[200] = 0xFF;
  screen[200] = 0x00;
  platform::OutPort(0x61, platform::InPort(0x61));
  if (ticks % 5 == 0) screen[100] ^= 0xC0;
  if (ticks % 7 == 0) platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) ^ 0x03));
  if (ticks == 12) platform::SetVector(9, &Nothing);
}
}  // namespace hook

class TimerForecastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetVideoMode(4);
    hook::ticks = 0;
    hook::bios = platform::GetVector(8);
    platform::SetVector(8, &hook::Timer);
  }

  test_support::TestMachine machine_;
};

const std::vector<std::int64_t> kChanges = {5, 7, 10, 12, 14, 15, 20, 21, 25, 28, 30};

TEST_F(TimerForecastTest, TheTwinForetellsWhatTheMachineThenDoesAndLeavesItAsItWas) {
  sdl_window::TimerForecast forecast = sdl_window::ForecastTimer({30, 100, nullptr, nullptr});
  EXPECT_EQ(forecast.changes, kChanges);
  EXPECT_EQ(forecast.lastTick, 30);
  // Nothing of the twin's run is left in the machine.
  EXPECT_EQ(platform::TicksSincePowerOn(), 0.0);
  EXPECT_EQ(hook::ticks, 0);
  EXPECT_EQ(platform::VideoMemory()[100], 0);
  EXPECT_FALSE(platform::SpeakerOn());

  // The machine running those ticks itself meets the same changes.
  sdl_window::TimerForecast own = sdl_window::RunClockAhead(30, 100);
  EXPECT_EQ(own.changes, kChanges);
  EXPECT_EQ(hook::ticks, 30);
  EXPECT_EQ(platform::GetVector(9), &hook::Nothing);
}

TEST_F(TimerForecastTest, StopsAfterTheChangesAskedForAndKnowsNothingBeyond) {
  sdl_window::TimerForecast forecast = sdl_window::ForecastTimer({30, 3, nullptr, nullptr});
  EXPECT_EQ(forecast.changes, (std::vector<std::int64_t>{5, 7, 10}));
  EXPECT_EQ(forecast.lastTick, 10);
  EXPECT_TRUE(forecast.Covers(9));
  EXPECT_FALSE(forecast.Covers(10));
  EXPECT_EQ(forecast.NextChangeAfter(0), 5);
  EXPECT_EQ(forecast.NextChangeAfter(7), 10);
  EXPECT_EQ(forecast.NextChangeAfter(10), 10) << "from the last tick looked at, nothing is known";
  EXPECT_FALSE(sdl_window::TimerForecast{}.Covers(0));
}

}  // namespace
