// The glyph sheet the screen is read back with: PAK\font.pcx of the machine's
// current directory, the same file the tutor cuts its font from.
#pragma once

#include <string>

#include "platform/headless/screen_reader.h"

namespace runner {

// Needs a powered-on machine (the file is found as DOS finds it). A sheet that
// is missing or not a picture gives a reader that reads nothing, and says why
// in error.
screen_reader::Reader LoadGlyphSheet(std::string& error);

}  // namespace runner
