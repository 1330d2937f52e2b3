// The run-length decoder of PCX pictures. It needs nothing but the page, so
// that the fuzz target can drive it on its own.
#include "graphics/pcx_decode.h"
#include "graphics/page_access.h"

namespace gfx {

void DecodePcxRuns(std::uint8_t* page, NextByte next, void* source) {
  int row = 0;
  long position = detail::RowStart(0);
  long end = position + 80;
  auto store = [&](std::uint8_t value) {
    page[position++] = value;
    if (position == end && ++row < 200) {
      position = detail::RowStart(row);
      end = position + 80;
    }
  };
  while (row < 200) {
    const std::uint8_t b = static_cast<std::uint8_t>(next(source));
    if ((b & 0xC0) == 0xC0) {
      const int count = b & 0x3F;
      const std::uint8_t value = static_cast<std::uint8_t>(next(source));
      for (int i = 0; i < count && row < 200; ++i) store(value);
    } else {
      store(b);
    }
  }
}

}  // namespace gfx
