/*
 * Drives the critical error handler down its two paths, chosen by whether printing is active.
 * While printing, it asks a yes or no question and returns an action to its caller; otherwise it
 * ends the program, and the exit handler has to undo the hooks and the video mode. Both tests
 * script the keys and then examine the state left after the run.
 */
#include "input_fixture.h"
#include "platform/machine_control.h"

namespace input_test {
namespace {

using CriticalError = InputTest;

// In the second key string of each answer, the first key is neither yes nor no and must be passed
// over; either letter case is accepted.
struct PrinterCase {
  const char* keys;
  dos::CriticalAction action;
  std::uint8_t aborted;
};

TEST_F(CriticalError, PrinterBoxRetriesOrGivesUp) {
  const PrinterCase cases[] = {
      {"y", dos::CriticalAction::Retry, 0},
      {"xY", dos::CriticalAction::Retry, 0},
      {"n", dos::CriticalAction::Fail, 1},
      {"qN", dos::CriticalAction::Fail, 1},
  };
  for (const PrinterCase& c : cases) {
    SCOPED_TRACE(c.keys);
    dos::CriticalAction action{};
    bool restored = false;
    // Starting from 1 makes the retry cases prove that the handler itself writes 0.
    input::printAborted = 1;  // every entry starts afresh
    const int status = Run(c.keys, [&] {
      LoadPatternFont();
      input::printingActive = 1;
      // Taken inside the run, after the font is loaded, so any difference comes from the handler's
      // box.
      const std::vector<std::uint8_t> before(platform::VideoMemory(), platform::VideoMemory() + 16384);
      action = input::CriticalErrorHandler();
      restored = before == std::vector<std::uint8_t>(platform::VideoMemory(), platform::VideoMemory() + 16384);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(action, c.action);
    EXPECT_EQ(input::printAborted, c.aborted);
    EXPECT_TRUE(restored);
  }
}

// Outside printing, the disk box waits for a key and ends the program through
// the exit path, which puts back the vectors and text mode.
TEST_F(CriticalError, DiskErrorEndsTheProgramThroughTheExitHandler) {
  // Read before the hooks go in, as this is the vector the exit path must put back.
  const platform::InterruptHandler biosTimer = platform::GetVector(8);
  // Static, because the exit handler's lambda captures nothing; it is cleared by assignment
  // because its initializer runs only once.
  static bool handlerRan;
  handlerRan = false;
  const int status = Run("{enter}", [] {
    LoadPatternFont();
    input::InstallKeyboardHook();
    input::InstallTimerHook(input::TimerTick);
    dos::AtExit([] {
      handlerRan = true;
      input::RemoveTimerHook();
      input::RemoveKeyboardHook();
      gfx::SetVideoMode(3);
    });
    dos::SetCriticalErrorHandler(input::CriticalErrorHandler);
    dos::RaiseCriticalError();
  });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(handlerRan);
  EXPECT_EQ(platform::VideoMode(), 3);
  EXPECT_EQ(platform::GetVector(8), biosTimer);
}

}  // namespace
}  // namespace input_test
