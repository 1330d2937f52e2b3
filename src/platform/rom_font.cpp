// Blank glyphs until the generated character set takes this file's place.
#include "platform/rom_font.h"

namespace platform {

const std::uint8_t romFont[128][8] = {};

}  // namespace platform
