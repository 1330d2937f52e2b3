// A mode-4 page in the colours a person sees.
#pragma once

#include <cstdint>

namespace web_page {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// The page (16384 bytes, even rows in the first bank, odd rows in the second,
// four pixels a byte, leftmost in the high bits) as 320 x 200 RGBA pixels in
// the BIOS's default palette of mode 4. The result lives until the next call.
const std::uint8_t* ScreenColours(const std::uint8_t* page);

}  // namespace web_page
