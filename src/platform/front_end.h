// What a front end (headless, SDL window, browser page) provides to the
// stand-in PC, and what the PC offers it. The tutor never sees this file.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class PollKind {
  TimeRead,      // ReadTimeOfDay
  KeyPoll,       // KeyAvailable
  BlockingRead,  // ReadKey found the buffer empty
};

// Thrown through the tutor's code to end a run (dos::Exit, or a front end
// that stops the machine). Caught by the front end's main.
struct MachineHalt {
  int status;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Ticks (1/18.2065 s) elapsed since the machine started, called at every
  // poll point before due interrupts run. The headless machine advances its
  // virtual clock by 1/64 tick for TimeRead and KeyPoll; a window reads the
  // real clock and may sleep briefly when asked for the same tick again, so
  // that a delay loop does not spin.
  virtual double Now(PollKind kind) = 0;

  // ReadKey found the BIOS buffer empty. Deliver keys (Machine::TypeScanCode)
  // or let time pass (sleep until the next tick or event); the machine runs
  // due interrupts after each call and calls again while the buffer stays
  // empty. May throw MachineHalt.
  virtual void WaitForKey() = 0;

  // A poll of any kind happened (after Now). The headless runner delivers
  // `{ahead X}` keys here; a window pumps its events now and then.
  virtual void AfterPoll(PollKind kind) { (void)kind; }

  // The speaker: gate on with the divisor's frequency, or off.
  virtual void SpeakerChanged(bool on, double frequency) = 0;

  // Something may want to be seen: the dissolve's progress, or a wait.
  virtual void Present() {}
  virtual void DissolveProgress(int wordsDone, int wordsTotal) {
    (void)wordsDone;
    (void)wordsTotal;
  }

  // The tutor's standard output (already drawn on the machine's screen).
  virtual void ConsoleOutput(const char* text);

  // The silent gap after a tone.
  virtual void EmptyLoop(std::uint32_t count) { (void)count; }

  // A lock on a file that several programs share (dos::LockShared) was
  // just had, or is about to be let go: a front end that keeps its files
  // elsewhere (the browser page) brings its copy up to date, and writes it
  // back, while it is held.
  virtual void SharedLockTaken(const char* dosName) { (void)dosName; }
  virtual void SharedLockReleasing(const char* dosName) { (void)dosName; }

  // The program ended (Exit ran the at-exit handlers). The last mode-4 screen
  // is still there to see through RenderLastGraphicsScreen.
  virtual void ProgramEnded(int status) { (void)status; }
};

}  // namespace platform
