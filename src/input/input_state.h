// Everything of the input's that changes while the program runs, in one
// place; ResetInput puts it back to these start values.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace input {

struct InputState {
  // Shared with the interrupt routines.
  volatile std::uint16_t tickCountdown = 0;
  void (*volatile tickCallback)() = nullptr;
  volatile std::uint8_t soundOn = 0;
  volatile std::uint8_t melodyEnabled = 0;
  platform::InterruptHandler savedTimer = nullptr;  // the vectors the hooks replaced
  platform::InterruptHandler savedKeyboard = nullptr;
  // The entry cursor, its place and blink.
  std::int16_t cursorX = 0;
  std::int16_t cursorY = 0;
  volatile std::uint8_t cursorBlinking = 0;
  volatile std::uint8_t blinkPhase = 0;
  // The clock: the calibrated delay, days seen to pass, the BIOS's last count.
  std::uint32_t delayLoopCount = 0;
  std::uint32_t dayTicks = 0;
  std::uint32_t lastRawTicks = 0;
  // The background tune.
  volatile std::uint16_t noteIndex = 0;
  volatile std::uint8_t noteSounding = 0;

  bool operator==(const InputState&) const = default;
};

extern InputState state;

}  // namespace input
