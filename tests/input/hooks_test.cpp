/*
 * Installs and removes the timer and keyboard interrupt hooks and checks that the BIOS vectors
 * come back. It also runs the hooks live: the timer hook counts down to a callback, and the
 * keyboard hook turns F5 into a sound switch while a key is awaited. Handlers are compared by
 * address, so each test notes the BIOS vectors before it installs anything.
 */
#include "input_fixture.h"
#include "platform/machine_control.h"

namespace input_test {
namespace {

using Hooks = InputTest;

TEST_F(Hooks, InstallingTwiceChangesOnlyTheCallbackAndRemovingTwiceIsHarmless) {
  const platform::InterruptHandler biosTimer = platform::GetVector(8);
  const platform::InterruptHandler biosKeyboard = platform::GetVector(9);
  input::InstallTimerHook(input::TimerTick);
  // If a second install saved the current vector again, it would take the hook itself for the BIOS
  // handler and removal could not restore the real one.
  input::InstallTimerHook(input::StopMelody);
  input::InstallKeyboardHook();
  input::InstallKeyboardHook();
  EXPECT_EQ(platform::GetVector(8), input::TimerIsr);
  EXPECT_EQ(platform::GetVector(9), input::KeyboardIsr);
  EXPECT_EQ(input::tickCallback, input::StopMelody);
  // The second pass removes hooks that are already gone.
  for (int twice = 0; twice < 2; ++twice) {
    input::RemoveTimerHook();
    input::RemoveKeyboardHook();
    EXPECT_EQ(platform::GetVector(8), biosTimer);
    EXPECT_EQ(platform::GetVector(9), biosKeyboard);
    EXPECT_EQ(input::tickCallback, nullptr);
  }
}

TEST_F(Hooks, RemovingHooksNeverInstalledLeavesTheBiosInPlace) {
  const platform::InterruptHandler biosTimer = platform::GetVector(8);
  input::RemoveTimerHook();
  input::RemoveKeyboardHook();
  EXPECT_EQ(platform::GetVector(8), biosTimer);
}

// The timer hook still lets the BIOS count the ticks, then counts down.
TEST_F(Hooks, TimerHookChainsToTheBiosThenRunsTheCallbackAtZero) {
  static int calls;
  calls = 0;
  input::InstallTimerHook([] { ++calls; });
  const std::uint32_t start = input::ReadTicks();
  input::tickCountdown = 3;
  // At about 18.2 ticks a second this is 3.6 ticks, enough to bring the countdown from 3 to 0. The
  // callback runs once and the countdown then rests at 0.
  input::Delay(0.2f);  // 3 ticks and more
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(input::tickCountdown, 0);
  EXPECT_GE(input::ReadTicks() - start, 3u);
}

// One F5 turns the sound on and a second turns it off again, with neither reaching the reader.
// With melodyEnabled 0 the hook leaves F5 alone, and the BIOS read returns it as '\0'.
struct F5Case {
  std::uint8_t melodyEnabled;
  const char* keys;
  std::uint8_t soundOn;
  char key;  // what the BIOS read gave
};

TEST_F(Hooks, F5SwitchesTheSoundOnlyWhileTheMenuWaits) {
  const F5Case cases[] = {
      {1, "{f5}x", 1, 'x'},
      {1, "{f5}{f5}x", 0, 'x'},
      {0, "{f5}", 0, '\0'},
  };
  for (const F5Case& c : cases) {
    SCOPED_TRACE(c.keys);
    shell::ResetProgramState();  // a fresh program each time
    input::melodyEnabled = c.melodyEnabled;
    char key = '?';
    std::uint32_t acknowledged = 0;
    const int status = Run(c.keys, [&] {
      input::InstallKeyboardHook();
      const std::uint32_t before = platform::EndOfInterruptCount();
      key = input::GetKey("");
      acknowledged = platform::EndOfInterruptCount() - before;
      input::RemoveKeyboardHook();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(input::soundOn, c.soundOn);
    EXPECT_EQ(key, c.key);
    // An F5 the hook keeps for itself must still be acknowledged, or the interrupt controller
    // would hold back later keys.
    EXPECT_GT(acknowledged, 0u);
  }
}

}  // namespace
}  // namespace input_test
