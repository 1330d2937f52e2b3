// The timer and keyboard interrupt hooks.
#include "input/input.h"
#include "input/input_state.h"
#include "platform/machine.h"

namespace input {

volatile std::uint16_t tickCountdown = 0;
void (*volatile tickCallback)() = nullptr;
volatile std::uint8_t soundOn = 0;
volatile std::uint8_t melodyEnabled = 0;

namespace {

constexpr std::uint8_t kTimerVector = 8;
constexpr std::uint8_t kKeyboardVector = 9;
constexpr std::uint8_t kF5Make = 0x3F;

platform::InterruptHandler savedTimer = nullptr;
platform::InterruptHandler savedKeyboard = nullptr;

}  // namespace

void InstallTimerHook(void (*callback)()) {
  if (!savedTimer) {
    savedTimer = platform::GetVector(kTimerVector);
    platform::SetVector(kTimerVector, TimerIsr);
  }
  tickCallback = callback;
}

// The saved vector stays stored, so that installing again changes only the callback.
void RemoveTimerHook() {
  if (savedTimer) platform::SetVector(kTimerVector, savedTimer);
  tickCallback = nullptr;
}

void InstallKeyboardHook() {
  if (!savedKeyboard) {
    savedKeyboard = platform::GetVector(kKeyboardVector);
    platform::SetVector(kKeyboardVector, KeyboardIsr);
  }
}

void RemoveKeyboardHook() {
  if (savedKeyboard) platform::SetVector(kKeyboardVector, savedKeyboard);
}

// The BIOS counts the tick and acknowledges the interrupt first; the
// callback then runs after the controller is free again.
void TimerIsr() {
  if (savedTimer) savedTimer();
  if (tickCountdown > 0) {
    tickCountdown = static_cast<std::uint16_t>(tickCountdown - 1);
    if (tickCountdown == 0) {
      void (*callback)() = tickCallback;
      if (callback) callback();
    }
  }
}

// F5 while the main menu waits switches the sound and never reaches the
// BIOS; every other key, and the release of F5, goes on as usual.
void KeyboardIsr() {
  const std::uint8_t code = platform::InPort(0x60);
  if (code == kF5Make && melodyEnabled) {
    soundOn = soundOn ? 0 : 1;
    const std::uint8_t control = platform::InPort(0x61);
    platform::OutPort(0x61, static_cast<std::uint8_t>(control | 0x80));
    platform::OutPort(0x61, control);
    platform::OutPort(0x20, 0x20);
    return;
  }
  if (savedKeyboard) savedKeyboard();
}

namespace detail {

void ResetHooks() {
  savedTimer = nullptr;
  savedKeyboard = nullptr;
  tickCallback = nullptr;
  tickCountdown = 0;
  soundOn = 0;
}

}  // namespace detail

}  // namespace input
