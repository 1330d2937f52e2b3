/*
 * Checks that pictures travel through PNG files as four colour indices, and that files which do
 * not fit are refused with a useful message. One test writes and reads with the code under test;
 * the colour tests instead make their files with libpng directly, so reading is also tried on
 * files the writer did not produce. Each test removes its temporary file at its end.
 */
#include "formats/png_io.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// The process id keeps test processes running at the same time from sharing a file.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("calcuvane_png_") + std::to_string(getpid()) + "_" + name))
      .string();
}

// An RGB(A) PNG as another paint program would save it.
void WriteRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  png_image image;
  // libpng expects the structure zeroed apart from the fields set here. The 0 before the pixels
  // means they are already 8-bit, and the one after them asks for the default row stride.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) << image.message;
}

TEST(PngIo, FourColourPictureSurvivesWriteAndRead) {
  pngio::Picture picture;
  picture.width = 320;
  picture.height = 200;
  // Bands of seven equal pixels shift from row to row, so swapped or displaced rows do not compare
  // equal: pixel 0 is 0, while pixel 320 is (45 + 1) % 4 = 2.
  for (int i = 0; i < 320 * 200; ++i) picture.pixels.push_back(static_cast<std::uint8_t>((i / 7 + i / 320) % 4));
  const std::string path = TempPath("round.png");
  std::string error;
  ASSERT_TRUE(pngio::WritePicture(path, picture, error)) << error;
  pngio::Picture back;
  ASSERT_TRUE(pngio::ReadPicture(path, back, error)) << error;
  EXPECT_EQ(back.width, 320);
  EXPECT_EQ(back.height, 200);
  EXPECT_EQ(back.pixels, picture.pixels);
  std::filesystem::remove(path);
}

TEST(PngIo, ReadsTheFourColoursFromAnRgbPicture) {
  const std::string path = TempPath("rgb.png");
  WriteRgba(path, 4, 1, {0, 0, 0, 255, 0x55, 0xFF, 0xFF, 255, 0xFF, 0x55, 0xFF, 255, 0xFF, 0xFF, 0xFF, 255});
  pngio::Picture picture;
  std::string error;
  ASSERT_TRUE(pngio::ReadPicture(path, picture, error)) << error;
  EXPECT_EQ(picture.pixels, (std::vector<std::uint8_t>{0, 1, 2, 3}));
  std::filesystem::remove(path);
}

TEST(PngIo, RefusesOtherColoursNamingThePixel) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> secondPixel;
    const char* named;
  };
  // The first case is one step of blue away from cyan, so nearest-colour matching would wrongly
  // pass it. The last has the exact RGB of white and fails by its alpha alone.
  const Case cases[] = {
      {"near cyan", {0x55, 0xFF, 0xFE, 255}, "(1, 0) is #55FFFE"},
      {"yellow", {0xFF, 0xFF, 0x55, 255}, "(1, 0) is #FFFF55"},
      {"see-through white", {0xFF, 0xFF, 0xFF, 0}, "not opaque"},
  };
  for (const Case& c : cases) {
    const std::string path = TempPath("bad.png");
    // A valid black pixel comes first, so the message has to name the offending position and not
    // merely the start.
    std::vector<std::uint8_t> rgba = {0, 0, 0, 255};
    rgba.insert(rgba.end(), c.secondPixel.begin(), c.secondPixel.end());
    WriteRgba(path, 2, 1, rgba);
    pngio::Picture picture;
    std::string error;
    EXPECT_FALSE(pngio::ReadPicture(path, picture, error)) << c.what;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(path), std::string::npos) << c.what;
    EXPECT_TRUE(picture.pixels.empty()) << c.what;
    std::filesystem::remove(path);
  }
}

TEST(PngIo, RefusesAFileThatIsNotAPng) {
  const std::string path = TempPath("not.png");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // read.
  std::ofstream(path) << "GIF89a, not a PNG";
  pngio::Picture picture;
  std::string error;
  EXPECT_FALSE(pngio::ReadPicture(path, picture, error));
  EXPECT_NE(error.find("not a readable PNG"), std::string::npos) << error;
  std::filesystem::remove(path);
}

}  // namespace
