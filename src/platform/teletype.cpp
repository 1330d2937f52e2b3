// The program's standard output: the host's, and the screen as the BIOS
// teletype draws it (characters in mode 3, 8 x 8 glyphs in colour 3 in mode 4).
#include <cstdarg>
#include <cstdio>
#include <cstring>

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
constexpr int kBytesPerRow = 80;
constexpr int kBank = 8192;

int Columns() { return VideoMode() == 4 ? kGraphicsColumns : kTextColumns; }

// Offset of pixel row y in the interleaved mode-4 layout.
int RowOffset(int y) { return (y / 2) * kBytesPerRow + (y % 2) * kBank; }

// One glyph row (8 pixels, bit 7 leftmost) as two bytes of colour-3 pixels.
void PutGlyphRow(std::uint8_t* at, std::uint8_t bits) {
  std::uint8_t left = 0;
  std::uint8_t right = 0;
  for (int i = 0; i < 4; ++i) {
    if (bits & (0x80 >> i)) left |= static_cast<std::uint8_t>(0xC0 >> (2 * i));
    if (bits & (0x08 >> i)) right |= static_cast<std::uint8_t>(0xC0 >> (2 * i));
  }
  at[0] = left;
  at[1] = right;
}

void DrawCell(int row, int column, unsigned char ch) {
  if (VideoMode() != 4) {
    detail::TextCells()[row * kTextColumns + column] = static_cast<char>(ch);
    return;
  }
  std::uint8_t* video = VideoMemory();
  for (int r = 0; r < 8; ++r) {
    const std::uint8_t bits = ch < 128 ? romFont[ch][r] : 0;
    PutGlyphRow(video + RowOffset(row * 8 + r) + column * 2, bits);
  }
}

void ScrollUp() {
  if (VideoMode() != 4) {
    char* cells = detail::TextCells();
    std::memmove(cells, cells + kTextColumns, kTextColumns * (kTextRows - 1));
    std::memset(cells + kTextColumns * (kTextRows - 1), ' ', kTextColumns);
    return;
  }
  std::uint8_t* video = VideoMemory();
  for (int y = 0; y < 200 - 8; ++y) std::memcpy(video + RowOffset(y), video + RowOffset(y + 8), kBytesPerRow);
  for (int y = 200 - 8; y < 200; ++y) std::memset(video + RowOffset(y), 0, kBytesPerRow);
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
