// The glyph sheet the screen is read back with: PAK\font.pcx, the same file
// the tutor cuts its font from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "front_ends/shared/screen_reader.h"

namespace runner {

// From the machine's current directory, found as DOS finds it (needs a
// powered-on machine). A sheet that is missing or not a picture gives a
// reader that reads nothing, and says why in error.
screen_reader::Reader LoadGlyphSheet(std::string& error);

// The same from a host file (for tests and tools: the build's PAK/font.pcx).
screen_reader::Reader LoadGlyphSheetFile(const std::string& path, std::string& error);

// The same from the bytes of a PCX file.
screen_reader::Reader GlyphSheetFromPcx(const std::vector<std::uint8_t>& file, std::string& error);

}  // namespace runner
