// The timer and keyboard interrupt hooks.
#include "input/input.h"
#include "platform/machine.h"

namespace input {

InputState state;

void ResetInput() { state = InputState{}; }

namespace {

constexpr std::uint8_t kTimerVector = 8;
constexpr std::uint8_t kKeyboardVector = 9;
constexpr std::uint8_t kF5Make = 0x3F;

}  // namespace

void InstallTimerHook(void (*callback)()) {
  if (!state.savedTimer) {
    state.savedTimer = platform::GetVector(kTimerVector);
    platform::SetVector(kTimerVector, TimerIsr);
  }
  tickCallback = callback;
}

// The saved vector stays stored, so that installing again changes only the callback.
void RemoveTimerHook() {
  if (state.savedTimer) platform::SetVector(kTimerVector, state.savedTimer);
  tickCallback = nullptr;
}

void InstallKeyboardHook() {
  if (!state.savedKeyboard) {
    state.savedKeyboard = platform::GetVector(kKeyboardVector);
    platform::SetVector(kKeyboardVector, KeyboardIsr);
  }
}

void RemoveKeyboardHook() {
  if (state.savedKeyboard) platform::SetVector(kKeyboardVector, state.savedKeyboard);
}

// The BIOS counts the tick and acknowledges the interrupt first; the
// callback then runs after the controller is free again.
void TimerIsr() {
  if (state.savedTimer) state.savedTimer();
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
  if (state.savedKeyboard) state.savedKeyboard();
}

}  // namespace input
