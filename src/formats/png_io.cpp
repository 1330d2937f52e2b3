/*
 * Turns PNG files into one byte per pixel and back through libpng's simplified interface. Reading
 * has libpng expand the file to RGBA, then maps each pixel to its palette index by exact match, so
 * one foreign or translucent pixel refuses the whole file. Writing passes the indices on with a
 * colour map built from the same palette, which keeps the two directions in step. Both hold the
 * png_image in a guard that releases it on each return.
 */
#include "formats/png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace pngio {
namespace {

// The simplified libpng interface keeps its own state; this frees it on every path.
struct ImageGuard {
  png_image image;
  ImageGuard() {
    // libpng wants the structure zeroed and the version set before its first call; the zeroed
    // opaque pointer also makes the free in the destructor harmless when nothing was opened.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~ImageGuard() { png_image_free(&image); }
};

int ValueOf(const mode4_layout::Rgb& rgb) {
  for (int v = 0; v < 4; ++v)
    if (mode4_layout::kPalette[v] == rgb) return v;
  return -1;
}

}  // namespace

bool ReadPicture(const std::string& path, Picture& picture, std::string& error) {
  // Emptied first, so a failed read never leaves the previous picture behind.
  picture = Picture{};
  ImageGuard guard;
  png_image& image = guard.image;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": not a readable PNG (" + image.message + ")";
    return false;
  }
  // Read as 8-bit sRGB with alpha whatever the file holds; no gamma is
  // applied to values that are already sRGB, so the four colours stay exact.
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format, so the format must be set before this line; with RGBA it
  // is 4 bytes a pixel.
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    error = path + ": cannot decode (" + image.message + ")";
    return false;
  }
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  // Rows are packed without gaps, so i alone gives the place: at width 320, pixel 645 is reported
  // as (5, 2).
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    const std::uint32_t rgb = (p[0] << 16) | (p[1] << 8) | p[2];
    const int value = p[3] == 255 ? ValueOf({p[0], p[1], p[2]}) : -1;
    if (value < 0) {
      char text[200];
      std::snprintf(text, sizeof text,
                    ": pixel (%d, %d) is #%06X%s, not one of the four colours "
                    "#000000, #55FFFF, #FF55FF, #FFFFFF",
                    static_cast<int>(i % width), static_cast<int>(i / width), rgb,
                    p[3] == 255 ? "" : " and not opaque");
      error = path + text;
      return false;
    }
    pixels[i] = static_cast<std::uint8_t>(value);
  }
  picture.width = width;
  picture.height = height;
  picture.pixels = std::move(pixels);
  return true;
}

bool WritePicture(const std::string& path, const Picture& picture, std::string& error) {
  // The signs are tested before the cast, which would turn a negative size into a huge one.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    error = path + ": picture size does not match its pixels";
    return false;
  }
  std::uint8_t palette[4 * 3];
  for (int v = 0; v < 4; ++v) {
    palette[v * 3] = mode4_layout::kPalette[v].red;
    palette[v * 3 + 1] = mode4_layout::kPalette[v].green;
    palette[v * 3 + 2] = mode4_layout::kPalette[v].blue;
  }
  std::vector<std::uint8_t> indices(picture.pixels.size());
  // The mask keeps each index inside the four-entry colour map: a value of 5 is written as 1.
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = picture.pixels[i] & 3;

  ImageGuard guard;
  png_image& image = guard.image;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  // A colour map of four entries: libpng writes it as a 2-bit palette image.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 4;
  if (!png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, palette)) {
    error = path + ": cannot write PNG (" + image.message + ")";
    return false;
  }
  return true;
}

}  // namespace pngio
