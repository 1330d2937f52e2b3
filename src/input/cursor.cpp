// The entry cursor: the bar under the next cell, blinked by the timer callback.
// Its place and blink state live here, beside the countdown that paces it.
#include "graphics/graphics.h"
#include "input/input.h"

namespace input {

void ShowCursor(std::int16_t x, std::int16_t y) {
  cursorX = x;
  cursorY = static_cast<std::int16_t>(y - 2);
  gfx::DrawCursor(cursorX, cursorY, 1);
  cursorBlinking = 1;
  tickCountdown = 5;
}

void HideCursor(std::uint8_t colour) {
  cursorBlinking = 0;
  gfx::DrawCursor(cursorX, cursorY, colour);
}

}  // namespace input
