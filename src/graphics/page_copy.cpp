// Copies of whole pages and of rectangles between pages.
#include <cstring>

#include "graphics/graphics.h"
#include "graphics/page_access.h"

namespace gfx {

void CopyPage(std::uint8_t srcPage, std::uint8_t dstPage) {
  const std::uint8_t* src = detail::PageBuffer(srcPage);
  std::uint8_t* dst = detail::PageBuffer(dstPage);
  if (!src || !dst || src == dst) return;
  for (int y = 0; y < 200; ++y) std::memcpy(dst + rowOffset[y], src + rowOffset[y], 80);
}

void CopyRect(std::uint8_t srcPage, std::uint16_t srcXByte, std::uint8_t srcY, std::uint8_t dstPage,
              std::uint16_t dstXByte, std::uint8_t dstY, std::uint8_t widthBytes, std::uint8_t height) {
  const std::uint8_t* src = detail::PageBuffer(srcPage);
  std::uint8_t* dst = detail::PageBuffer(dstPage);
  if (!src || !dst) return;
  for (int i = 0; i < height; ++i) {
    const long from = detail::RowStart(srcY + i) + srcXByte;
    const long to = detail::RowStart(dstY + i) + dstXByte;
    // Byte by byte in rising order, as the rows of one page may overlap.
    for (int j = 0; j < widthBytes; ++j) detail::Store(dst, to + j, detail::Fetch(src, from + j));
  }
}

}  // namespace gfx
