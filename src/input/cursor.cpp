// The entry cursor: the bar under the next cell, blinked by the timer callback.
// Its place and blink state live here, beside the countdown that paces it.
#include "graphics/graphics.h"
#include "input/input.h"
#include "input/input_state.h"

namespace input {

std::int16_t cursorX = 0;
std::int16_t cursorY = 0;
volatile std::uint8_t cursorBlinking = 0;
volatile std::uint8_t blinkPhase = 0;

void ShowCursor(std::int16_t x, std::int16_t y) {
  cursorX = x;
  cursorY = static_cast<std::int16_t>(y - 2);
  gfx::DrawCursor(cursorX, cursorY, 1);
  cursorBlinking = 1;
  tickCountdown = 5;
}

void ResetInput() {
  detail::ResetHooks();
  detail::ResetTicks();
  detail::ResetMelody();
  detail::ResetCursor();
}

namespace detail {

void ResetCursor() {
  cursorX = 0;
  cursorY = 0;
  cursorBlinking = 0;
  blinkPhase = 0;
}

}  // namespace detail

void HideCursor(std::uint8_t colour) {
  cursorBlinking = 0;
  gfx::DrawCursor(cursorX, cursorY, colour);
}

}  // namespace input
