#include "front_ends/headless/screenshot.h"

#include "formats/pcx_codec.h"
#include "formats/png_io.h"

namespace runner {

bool WriteScreenshot(const std::string& path, const std::uint8_t* page, std::string& error) {
  pngio::Picture picture;
  picture.width = pcx::kWidth;
  picture.height = pcx::kPageRows;
  picture.pixels = pcx::UnpackPixels(pcx::RowsFromPage(page));
  return pngio::WritePicture(path, picture, error);
}

}  // namespace runner
