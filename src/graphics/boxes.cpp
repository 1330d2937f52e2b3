// Cleared and filled rectangles on the screen.
#include "graphics/graphics.h"
#include "graphics/page_access.h"

namespace gfx {
namespace {

constexpr std::uint8_t kLeftMask[4] = {0x00, 0xC0, 0xF0, 0xFC};
constexpr std::uint8_t kRightMask[4] = {0xFF, 0x3F, 0x0F, 0x03};

// The pixels x to x + 4 * widthBytes - 1 of each row become colour 0 or 3;
// the edge bytes keep the pixels outside the span.
void PaintBox(std::uint8_t widthBytes, std::uint16_t height, std::int16_t x, std::uint8_t y, bool fill) {
  std::uint8_t* screen = detail::PageBuffer(0);
  const int phase = x & 3;
  const long column = detail::ByteColumn(x);
  const std::uint8_t whole = fill ? 0xFF : 0x00;
  for (long row = y; row < long{y} + height; ++row) {
    // Once the even row of a pair starts past the page, every later row does.
    if (detail::RowStart(row & ~1L) + column >= kPageBytes) break;
    const long start = detail::RowStart(row) + column;
    auto paint = [&](long offset, std::uint8_t keep) {
      if (!detail::OnPage(offset)) return;
      screen[offset] =
          fill ? static_cast<std::uint8_t>(screen[offset] | ~keep) : static_cast<std::uint8_t>(screen[offset] & keep);
    };
    if (widthBytes == 0) continue;
    paint(start, kLeftMask[phase]);
    for (long i = 1; i < widthBytes; ++i) detail::Store(screen, start + i, whole);
    paint(start + widthBytes, kRightMask[phase]);
  }
}

}  // namespace

void ClearBox(std::uint8_t widthBytes, std::uint16_t height, std::int16_t x, std::uint8_t y) {
  PaintBox(widthBytes, height, x, y, false);
}

void FillBox(std::uint8_t widthBytes, std::uint16_t height, std::int16_t x, std::uint8_t y) {
  PaintBox(widthBytes, height, x, y, true);
}

}  // namespace gfx
