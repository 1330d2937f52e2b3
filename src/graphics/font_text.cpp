// Text drawn from the glyph sheet.
#include <cstdlib>
#include <cstring>

#include "graphics/graphics.h"
#include "graphics/page_access.h"

namespace gfx {

namespace {

constexpr int kSheetCodes = 160;  // 4 rows of 40 cells a band

// A code beyond the sheet, or a band that is not one of the three, draws nothing.
void DrawGlyph(std::uint8_t code, std::int16_t x, std::uint8_t y, int band, bool xorForm) {
  if (code >= kSheetCodes || band < 0 || band > 2) return;
  const auto srcX = static_cast<std::int16_t>((code % 40) * 8);
  const auto srcY = static_cast<std::uint8_t>((code / 40) * 8 + 32 * band);
  if (xorForm)
    XorShapeCell(fontSlot, srcX, srcY, 2, 8, x, y);
  else
    PutShapeCell(fontSlot, srcX, srcY, 2, 8, x, y);
}

// The loop of every string routine: a line that runs past column 39 goes on
// at column 0 of the next text row.
void DrawString(int x, int y, std::int16_t style, const char* text) {
  const bool xorForm = style < 0;
  const int band = std::abs(style) - 1;
  for (const char* p = text; *p; ++p) {
    DrawGlyph(static_cast<std::uint8_t>(*p), static_cast<std::int16_t>(x), static_cast<std::uint8_t>(y), band, xorForm);
    x += 8;
    if (x > 312) {
      x = 0;
      y += 8;
    }
  }
}

}  // namespace

void PutText(std::uint8_t row, float column, std::int16_t style, const char* text) {
  const float length = static_cast<float>(std::strlen(text));
  const int x = detail::TruncatePixel((column - length / 2.0f) * 8.0f);
  DrawString(x, row * 8, style, text);
}

void PutTextAt(std::uint8_t row, std::uint8_t column, std::int16_t style, const char* text) {
  DrawString(column * 8, row * 8, style, text);
}

void PutTextAtPixel(std::uint8_t row, std::uint8_t pixelOffset, float column, std::int16_t style, const char* text) {
  DrawString(detail::TruncatePixel(column * 8.0f), row * 8 + pixelOffset, style, text);
}

void PutGlyph(std::uint8_t code, std::int16_t x, std::uint8_t y, int band) { DrawGlyph(code, x, y, band, false); }

void XorGlyph(std::uint8_t code, std::int16_t x, std::uint8_t y, int band) { DrawGlyph(code, x, y, band, true); }

}  // namespace gfx
