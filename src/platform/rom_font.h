// The character generator the BIOS teletype draws with in graphics mode.
#pragma once

#include <cstdint>

namespace platform {

// 8 x 8 glyphs for codes 0 to 127; row r of glyph c is romFont[c][r], bit 7
// being the leftmost pixel.
extern const std::uint8_t romFont[128][8];

}  // namespace platform
