// How the graphics routines reach the bytes of a page. Every read and write
// of a page goes through here, so that no coordinate, width or page number
// can take a routine outside its 16384 bytes; inside a page the mode-4
// address arithmetic stays as it is (a span past byte column 79 goes on in
// the next row of the same bank).
#pragma once

#include <cstdint>

#include "graphics/graphics.h"

namespace gfx::detail {

constexpr long kOffPage = -0x40000000L;

// Byte offset of pixel row y by the bank rule; rows below 0 lie off the page.
inline long RowStart(long y) {
  if (y < 0) return kOffPage;
  return (y / 2) * 80 + (y % 2) * 8192;
}

// A byte column from a pixel column, rounding towards minus infinity.
inline long ByteColumn(long x) { return x >= 0 ? x / 4 : -((3 - x) / 4); }

// A pixel position from a fractional one, truncated; positions far off the
// screen are held at the ends of the 16-bit range instead of overflowing.
inline int TruncatePixel(float value) {
  if (!(value > -32768.0f)) return -32768;
  if (value > 32767.0f) return 32767;
  return static_cast<int>(value);
}

inline bool OnPage(long offset) { return offset >= 0 && offset < kPageBytes; }

// The buffer of a page number, or null when it has none.
inline std::uint8_t* PageBuffer(unsigned page) { return page < kPageCount ? pages[page] : nullptr; }

inline void Store(std::uint8_t* page, long offset, std::uint8_t value) {
  if (page && OnPage(offset)) page[offset] = value;
}
inline std::uint8_t Fetch(const std::uint8_t* page, long offset) { return page && OnPage(offset) ? page[offset] : 0; }

// Ends the program on a condition it cannot get past. The message goes onto
// the text screen, where it stays for the pupil to read once the program
// has ended, and to the standard output.
[[noreturn]] void FatalStop(const char* message);

// The screen's state at program load: page 0 is video memory, nothing else.
void ResetPages();
void ResetShapes();

}  // namespace gfx::detail
