// Single pixels, lines and the entry cursor bar (drawn; its blinking is the input's).
#include <cstdlib>

#include "graphics/graphics.h"
#include "graphics/page_access.h"

namespace gfx {

namespace {
constexpr std::uint8_t kPixelMask[4] = {0x3F, 0xCF, 0xF3, 0xFC};
}

void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour) {
  if (y < 0 || y >= 200) return;  // rows beyond the table lie off the screen
  std::uint8_t* screen = detail::PageBuffer(0);
  const long offset = static_cast<long>(rowOffset[y]) + detail::ByteColumn(x);
  if (!screen || !detail::OnPage(offset)) return;
  const int phase = x & 3;
  const int shift = 6 - 2 * phase;
  screen[offset] = static_cast<std::uint8_t>((screen[offset] & kPixelMask[phase]) | ((colour & 3) << shift));
}

// The minor step comes before each pixel, so a diagonal is drawn one pixel
// off in the minor direction; horizontal and vertical lines are exact.
void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t colour) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int sx = (dx > 0) - (dx < 0);
  const int sy = (dy > 0) - (dy < 0);
  const int ax = std::abs(dx);
  const int ay = std::abs(dy);
  // One loop for both cases: it walks the major axis and steps the minor one.
  const bool xMajor = ax >= ay;
  const int major = xMajor ? ax : ay;
  const int minor = xMajor ? ay : ax;
  const int majorStep = xMajor ? sx : sy;
  const int minorStep = xMajor ? sy : sx;
  int x = x1;
  int y = y1;
  int& majorPos = xMajor ? x : y;
  int& minorPos = xMajor ? y : x;
  int error = 0;
  for (int i = 0; i <= major; ++i) {
    error += minor;
    if (error >= major) {
      error -= major;
      minorPos += minorStep;
    }
    PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour);
    majorPos += majorStep;
  }
}

void DrawCursor(std::int16_t x, std::int16_t y, std::uint8_t colour) {
  DrawLine(x, y, static_cast<std::int16_t>(x + 7), y, colour);
  DrawLine(x, static_cast<std::int16_t>(y + 1), static_cast<std::int16_t>(x + 7), static_cast<std::int16_t>(y + 1),
           colour);
}

}  // namespace gfx
