/*
 * Cuts a connected shape out of a four-colour picture, resamples it into a square icon with smooth
 * edges, and enlarges whole screens by repeating pixels. ShapeAt marks the shape in a mask with
 * one entry for each picture pixel, and DrawIcon needs that mask together with the same picture,
 * since both are read by one index. Masks of equal size can be merged before drawing. WriteRgba
 * stores the icon, while Enlarge keeps palette values and returns an ordinary picture.
 */
#include "desktop_pictures.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "formats/mode4_layout.h"

namespace desktop_pictures {

namespace {

constexpr double kPixelAspect = 1.2;  // a pixel's height over its width on a 4:3 screen
constexpr int kSamples = 8;           // samples across and down each icon pixel
constexpr double kMargin = 1.04;      // a little clear ground around the shape

struct Box {
  int left, top, right, bottom;  // inclusive
};

Box BoundsOf(const std::vector<bool>& shape, int width) {
  // Starts inside out, so the first marked pixel sets all four sides. With no marked pixel, right
  // stays at -1, and DrawIcon tests for that.
  Box box{width, static_cast<int>(shape.size()), -1, -1};
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (!shape[i]) continue;
    const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
    box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
  }
  return box;
}

}  // namespace

std::vector<bool> ShapeAt(const pngio::Picture& picture, int x, int y) {
  const int w = picture.width, h = picture.height;
  // The range tests come first, as the pixel index is valid only once they have passed. An empty
  // result means "no shape"; a real one has the size of the picture.
  if (x < 0 || y < 0 || x >= w || y >= h || picture.pixels[y * w + x] == 0) return {};
  std::vector<bool> shape(picture.pixels.size(), false);
  // An explicit stack replaces recursion, so a large shape cannot exhaust the call stack.
  std::vector<std::pair<int, int>> open = {{x, y}};
  shape[y * w + x] = true;
  while (!open.empty()) {
    const auto [cx, cy] = open.back();
    open.pop_back();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, ny = cy + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int at = ny * w + nx;
        if (shape[at] || picture.pixels[at] == 0) continue;
        // Marked when pushed and not when popped, so each pixel enters the stack once, however
        // many neighbours reach it.
        shape[at] = true;
        open.emplace_back(nx, ny);
      }
    }
  }
  return shape;
}

Rgba DrawIcon(const pngio::Picture& picture, const std::vector<bool>& shape, int size) {
  Rgba icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
  const Box box = BoundsOf(shape, picture.width);
  // An empty shape gives a fully clear icon.
  if (box.right < 0 || size <= 0) return icon;
  // The square, in picture pixels across, centred on the shape as shown.
  const double shownWidth = box.right - box.left + 1, shownHeight = (box.bottom - box.top + 1) * kPixelAspect;
  // A shape 60 wide and 100 tall is shown 120 tall, so side is 124.8. Left is then 32.4 columns
  // before the box, and top is 52 - 50 = 2 rows above it, because the side spans only 124.8 / 1.2
  // = 104 rows.
  const double side = std::max(shownWidth, shownHeight) * kMargin;
  const double left = box.left + shownWidth / 2 - side / 2;
  const double top = box.top + (box.bottom - box.top + 1) / 2.0 - side / kPixelAspect / 2;
  for (int iy = 0; iy < size; ++iy) {
    for (int ix = 0; ix < size; ++ix) {
      double sum[3] = {0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // The added 0.5 puts each sample in the middle of its eighth of the icon pixel, which
          // keeps the grid even on both sides.
          const int px = static_cast<int>(left + (ix + (sx + 0.5) / kSamples) * side / size);
          const int py = static_cast<int>(top + (iy + (sy + 0.5) / kSamples) * side / size / kPixelAspect);
          // The square may reach past the picture when the shape lies near an edge; indices
          // outside are left uncovered.
          if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
          const int at = py * picture.width + px;
          if (!shape[at]) continue;
          const mode4_layout::Rgb& rgb = mode4_layout::kPalette[picture.pixels[at] & 3];
          sum[0] += rgb.red, sum[1] += rgb.green, sum[2] += rgb.blue;
          ++covered;
        }
      }
      std::uint8_t* out = &icon.bytes[(static_cast<std::size_t>(iy) * size + ix) * 4];
      // Divided by the covered samples and not by all 64, so an edge pixel keeps the shape's full
      // colour and does not darken. With none covered the loop is skipped, which avoids dividing
      // by zero.
      for (int c = 0; c < 3 && covered > 0; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / covered + 0.5);
      // Coverage alone makes the edge fade: 16 of 64 samples give an alpha of 64.
      out[3] = static_cast<std::uint8_t>(255.0 * covered / (kSamples * kSamples) + 0.5);
    }
  }
  return icon;
}

pngio::Picture Enlarge(const pngio::Picture& screen) {
  // Six down for five across is the 1.2 pixel shape in whole numbers, so no blending is needed.
  constexpr int kAcross = 5, kDown = 6;
  pngio::Picture big;
  big.width = screen.width * kAcross;
  big.height = screen.height * kDown;
  big.pixels.resize(static_cast<std::size_t>(big.width) * big.height);
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x)
      big.pixels[y * big.width + x] = screen.pixels[(y / kDown) * screen.width + x / kAcross];
  }
  return big;
}

bool WriteRgba(const std::string& path, const Rgba& picture, std::string& error) {
  png_image image;
  // libpng's simplified interface expects a cleared structure with only the version and the
  // picture's description filled in.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng that the rows follow one another without padding, as DrawIcon
  // lays them out.
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, picture.bytes.data(), 0, nullptr) != 0;
  if (!written) error = path + ": cannot write PNG (" + image.message + ")";
  png_image_free(&image);
  return written;
}

}  // namespace desktop_pictures
