/*
 * Copies the screen's width and pixels into a picture, with the fixed screen height, and leaves
 * encoding and error text to WritePicture.
 */
#include "front_ends/headless/screenshot.h"

#include "formats/png_io.h"

namespace runner {

bool WriteScreenshot(const std::string& path, const platform::ScreenImage& screen, std::string& error) {
  pngio::Picture picture;
  picture.width = screen.width;
  picture.height = platform::ScreenImage::kHeight;
  picture.pixels = screen.pixels;
  return pngio::WritePicture(path, picture, error);
}

}  // namespace runner
