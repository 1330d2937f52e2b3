// The program's standard output: the host's, and the screen as the BIOS
// teletype draws it (characters in mode 3, 8 x 8 glyphs in colour 3 in mode 4).
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "formats/mode4_layout.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"
#include "platform/rom_font.h"
#include "platform/video_internal.h"

namespace platform {

namespace {
namespace teletype {
int row = 0;
int column = 0;
}  // namespace teletype

constexpr int kGraphicsColumns = 40;
constexpr int kGraphicsRows = mode4_layout::kHeight;
constexpr int kGlyphSize = 8;  // pixels a glyph, across and down

int Columns() { return VideoMode() == 4 ? kGraphicsColumns : kTextColumns; }

// One glyph row (8 pixels, bit 7 leftmost) in colour 3: two bytes of the page.
void PutGlyphRow(std::uint8_t* at, std::uint8_t bits) {
  std::uint8_t pixels[kGlyphSize];
  for (int x = 0; x < kGlyphSize; ++x) pixels[x] = (bits & (0x80 >> x)) != 0 ? 3 : 0;
  mode4_layout::PackIndices(pixels, kGlyphSize, at);
}

void DrawCell(int row, int column, unsigned char ch) {
  if (VideoMode() != 4) {
    detail::TextCells()[row * kTextColumns + column] = static_cast<char>(ch);
    return;
  }
  for (int r = 0; r < kGlyphSize; ++r) {
    const std::uint8_t bits = ch < 128 ? romFont[ch][r] : 0;
    PutGlyphRow(detail::GraphicsRow(row * kGlyphSize + r) + column * 2, bits);
  }
}

void ScrollUp() {
  if (VideoMode() != 4) {
    char* cells = detail::TextCells();
    std::memmove(cells, cells + kTextColumns, kTextColumns * (kTextRows - 1));
    std::memset(cells + kTextColumns * (kTextRows - 1), ' ', kTextColumns);
    return;
  }
  for (int y = 0; y < kGraphicsRows - kGlyphSize; ++y)
    std::memcpy(detail::GraphicsRow(y), detail::GraphicsRow(y + kGlyphSize), mode4_layout::kBytesPerRow);
  for (int y = kGraphicsRows - kGlyphSize; y < kGraphicsRows; ++y)
    std::memset(detail::GraphicsRow(y), 0, mode4_layout::kBytesPerRow);
}

void LineFeed() {
  if (++teletype::row >= kTextRows) {
    teletype::row = kTextRows - 1;
    ScrollUp();
  }
}

void Teletype(unsigned char ch) {
  switch (ch) {
    case '\r': teletype::column = 0; return;
    case '\n':  // the runtime's text output ends a line with CR LF
      teletype::column = 0;
      LineFeed();
      return;
    case '\b':
      if (teletype::column > 0) --teletype::column;
      return;
    case '\a': return;
    case '\t':  // blanks to the next multiple of 8, as DOS expands it
      do Teletype(' ');
      while (teletype::column % 8 != 0);
      return;
    default: break;
  }
  DrawCell(teletype::row, teletype::column, ch);
  if (++teletype::column >= Columns()) {
    teletype::column = 0;
    LineFeed();
  }
}

}  // namespace

namespace detail {
void HomeTeletype() { teletype::row = teletype::column = 0; }
}  // namespace detail

void ConsoleWrite(const char* text) {
  if (!text) return;
  for (const char* p = text; *p; ++p) Teletype(static_cast<unsigned char>(*p));
  detail::Front().ConsoleOutput(text);
}

void ConsolePrintf(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  ConsoleWrite(buffer);
}

}  // namespace platform
