// Four-colour pictures as PNG files in the colours of the mode-4 screen
// (mode4_layout::kPalette): 0 #000000 black, 1 #55FFFF cyan, 2 #FF55FF
// magenta, 3 #FFFFFF white.
// Reading takes an indexed (palette), grey or RGB PNG and gives pixel values
// 0..3; writing makes a 2-bit indexed PNG with that four-entry palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/mode4_layout.h"

namespace pngio {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height values 0..3, row after row
};

// Reads path into picture. Refuses (false, with error naming the path, the
// first offending pixel and its colour) a file that is not a PNG, or that has
// a pixel which is not one of the four colours, or not fully opaque.
bool ReadPicture(const std::string& path, Picture& picture, std::string& error);

// Writes picture (values taken mod 4) as a 2-bit indexed PNG.
bool WritePicture(const std::string& path, const Picture& picture, std::string& error);

}  // namespace pngio
