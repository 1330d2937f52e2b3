// The desktop's pictures of the tutor, drawn from its own art: an icon cut
// from a picture (the shape under a point, on a clear ground) and the
// screenshots a software centre shows, both at the 4:3 shape of the screens
// the tutor was made for, on which a pixel is 1.2 times as tall as wide.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/png_io.h"

namespace desktop_pictures {

// An RGBA picture, 4 bytes a pixel, row after row.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};

// The pixels joined to (x, y) through pixels that are not black (value 0),
// eight ways; empty when (x, y) is black or off the picture.
std::vector<bool> ShapeAt(const pngio::Picture& picture, int x, int y);

// The shape in a square icon of size x size, shown at 4:3, with a clear
// ground; every icon pixel the mean of the picture's pixels it covers.
Rgba DrawIcon(const pngio::Picture& picture, const std::vector<bool>& shape, int size);

// A 320 x 200 screen enlarged five times across and six times down: 1600 x
// 1200, the 4:3 shape in whole pixels, as sharp as the screen.
pngio::Picture Enlarge(const pngio::Picture& screen);

bool WriteRgba(const std::string& path, const Rgba& picture, std::string& error);

}  // namespace desktop_pictures
