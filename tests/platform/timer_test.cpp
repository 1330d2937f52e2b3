// The timer: ticks counted by INT 8 at poll points, the midnight flag, and
// hooks that chain to the vector they replaced.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/machine.h"
#include "test_machine.h"

namespace {

using platform::ReadTimeOfDay;

platform::MachineConfig StartAt(int hour, int minute, int second) {
  platform::MachineConfig config;
  config.hour = hour;
  config.minute = minute;
  config.second = second;
  return config;
}

// The count has whole ticks only, so the fraction is cut off: one second is about 18.2 ticks and
// counts as 18.
std::uint32_t TicksAt(int hour, int minute, int second) {
  return static_cast<std::uint32_t>(std::floor((hour * 3600.0 + minute * 60.0 + second) * platform::kTicksPerSecond));
}

TEST(TimeOfDay, StartsAtTheTicksSinceTheStartMidnightAndCountsWholeTicks) {
  test_support::TestMachine machine("", StartAt(9, 0, 0));
  std::uint32_t ticks = 0;
  // Starts as true so that the false expected below must have been stored by the call.
  bool midnight = true;
  ReadTimeOfDay(ticks, midnight);
  EXPECT_EQ(ticks, TicksAt(9, 0, 0));
  EXPECT_FALSE(midnight);
  // Every read costs 1/64 tick; the 64th read is the first of the next tick.
  for (int i = 0; i < 62; ++i) ReadTimeOfDay(ticks, midnight);
  // One read above and 62 in the loop make 63, or 63/64 of a tick, so the count has not moved yet.
  EXPECT_EQ(ticks, TicksAt(9, 0, 0));
  ReadTimeOfDay(ticks, midnight);
  EXPECT_EQ(ticks, TicksAt(9, 0, 0) + 1);
}

TEST(TimeOfDay, MidnightWrapsTheCountAndIsReportedToOneReadOnly) {
  test_support::TestMachine machine("{wait 40}x", StartAt(23, 59, 59));
  std::uint32_t before = 0, after = 0, again = 0;
  bool midnightBefore = true, midnightAfter = false, midnightAgain = true;
  EXPECT_EQ(machine.Run([&] {
    ReadTimeOfDay(before, midnightBefore);
    platform::ReadKey();
    // The first read after midnight reports the flag and clears it, so the read that follows must
    // get false.
    ReadTimeOfDay(after, midnightAfter);
    ReadTimeOfDay(again, midnightAgain);
  }),
            0);
  EXPECT_FALSE(midnightBefore);
  EXPECT_TRUE(midnightAfter);
  EXPECT_FALSE(midnightAgain);
  EXPECT_LT(after, 40u);
  // The count wraps by exactly one day: the 40 ticks waited are all there once kTicksPerDay is
  // added back.
  EXPECT_EQ(before + 40, after + platform::kTicksPerDay);
}

namespace counting {
int timerCalls = 0;
int keyboardCalls = 0;
platform::InterruptHandler savedTimer = nullptr;
platform::InterruptHandler savedKeyboard = nullptr;
// The saved BIOS handler counts the tick and acknowledges the interrupt, so the hook must not
// acknowledge it as well.
void TimerHook() {
  ++timerCalls;
  savedTimer();
}
// Takes F5 away from the BIOS, as the tutor's keyboard hook does, and passes the rest on.
void KeyboardHook() {
  ++keyboardCalls;
  // Only the make code of F5 is kept back. Its break code 0xBF goes on to the BIOS, which puts
  // nothing in the buffer for it.
  if (platform::InPort(0x60) == 0x3F) {
    // The BIOS handler is not reached on this path, so the hook must send the end of interrupt
    // itself.
    platform::OutPort(0x20, 0x20);
    return;
  }
  savedKeyboard();
}
}  // namespace counting

class Hooks : public ::testing::Test {
 protected:
  void SetUp() override {
    counting::timerCalls = counting::keyboardCalls = 0;
    // The old vectors must be fetched before the hooks go in; fetched afterwards they would be the
    // hooks, which would then call themselves without end.
    counting::savedTimer = platform::GetVector(8);
    counting::savedKeyboard = platform::GetVector(9);
    platform::SetVector(8, counting::TimerHook);
    platform::SetVector(9, counting::KeyboardHook);
  }
  // As a member, the machine is already running when SetUp changes its vectors, and each test gets
  // a new one.
  test_support::TestMachine machine{"", StartAt(10, 0, 0)};
};

TEST_F(Hooks, TimerRunsOncePerWholeTickAtPollPointsOnly) {
  // A poll costs 1/64 tick, so 320 polls make 5 whole ticks.
  for (int i = 0; i < 64 * 5; ++i) platform::KeyAvailable();
  EXPECT_EQ(counting::timerCalls, 5);
  // The chained BIOS handler went on counting and acknowledged each tick.
  std::uint32_t ticks = 0;
  bool midnight = false;
  ReadTimeOfDay(ticks, midnight);
  EXPECT_EQ(ticks, TicksAt(10, 0, 0) + 5);
  // One acknowledgement per tick; a hook that sent its own on top of the BIOS's would bring this
  // to 10.
  EXPECT_EQ(platform::EndOfInterruptCount(), 5u);
}

TEST_F(Hooks, ScanCodesWaitForThePollAndAHookCanKeepAKeyFromTheBios) {
  platform::TypeScanCode(0x3F);  // F5
  platform::TypeScanCode(0xBF);
  platform::TypeScanCode(0x1E);  // a
  platform::TypeScanCode(0x9E);
  EXPECT_EQ(counting::keyboardCalls, 0);
  std::uint16_t key = 0;
  // This single poll delivers all four waiting codes. It shows the key without taking it, so
  // ReadKey below returns the same one.
  ASSERT_TRUE(platform::KeyAvailable(&key));
  EXPECT_EQ(counting::keyboardCalls, 4);
  EXPECT_EQ(key, 0x1E61);
  EXPECT_EQ(platform::ReadKey(), 0x1E61);
  EXPECT_FALSE(platform::KeyAvailable());
  // One comes from the hook, for the F5 it kept, and three from the BIOS handler.
  EXPECT_EQ(platform::EndOfInterruptCount(), 4u);
}

TEST_F(Hooks, RestoringTheSavedVectorsBringsBackTheBios) {
  platform::SetVector(8, counting::savedTimer);
  platform::SetVector(9, counting::savedKeyboard);
  platform::TypeScanCode(0x3F);
  // 64 polls make one whole tick, enough to call TimerHook if it were still in place.
  for (int i = 0; i < 64; ++i) platform::KeyAvailable();
  EXPECT_EQ(counting::timerCalls + counting::keyboardCalls, 0);
  EXPECT_EQ(platform::ReadKey(), 0x3F00);
}

}  // namespace
