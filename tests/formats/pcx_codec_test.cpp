#include "formats/pcx_codec.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// A page whose rows all differ and whose bytes cover every value, runs and
// lone bytes alike, including the lone bytes C0h..FFh that must be escaped.
std::vector<std::uint8_t> MixedPage() {
  std::vector<std::uint8_t> page(pcx::kPageBytes, 0);
  for (int i = 0; i < pcx::kPageBytes; ++i) {
    const int row = i % 8192 / 80;
    page[i] = static_cast<std::uint8_t>(row % 3 == 0 ? 0xAA : (i * 7 + row) & 0xFF);
  }
  // The 192 bytes between the banks are not part of any row.
  for (int i = 8000; i < 8192; ++i) page[i] = page[8192 + i] = 0;
  return page;
}

TEST(PcxCodec, PageSurvivesEncodeAndDecode) {
  const std::vector<std::uint8_t> page = MixedPage();
  const std::vector<std::uint8_t> file = pcx::Encode(pcx::RowsFromPage(page.data()));
  pcx::Rows rows;
  std::string error;
  ASSERT_TRUE(pcx::Decode(file, rows, error)) << error;
  EXPECT_EQ(rows.height, 200);
  EXPECT_EQ(pcx::PageFromRows(rows), page);
}

TEST(PcxCodec, HeaderDescribesAFourColourPicture) {
  const std::vector<std::uint8_t> file = pcx::Encode(pcx::PackPixels({}, 96));
  ASSERT_GE(file.size(), 128u);
  EXPECT_EQ(file[0], 10);  // manufacturer
  EXPECT_EQ(file[1], 5);   // version
  EXPECT_EQ(file[2], 1);   // run-length encoded
  EXPECT_EQ(file[3], 2);   // bits a pixel
  EXPECT_EQ(file[8] | file[9] << 8, 319);
  EXPECT_EQ(file[10] | file[11] << 8, 95);
  EXPECT_EQ(file[65], 1);  // planes
  EXPECT_EQ(file[66] | file[67] << 8, 80);
  // Palette entries 0 to 3: black, cyan, magenta, white.
  const std::vector<std::uint8_t> palette(file.begin() + 16, file.begin() + 28);
  EXPECT_EQ(palette, (std::vector<std::uint8_t>{0, 0, 0, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// Each scan line on its own: runs split at 63 bytes and at the line's end,
// and lone bytes with both top bits set go out as a run of one.
TEST(PcxCodec, EncodesRunsWithinEachLine) {
  pcx::Rows rows;
  rows.height = 2;
  rows.bytes.assign(160, 0x55);
  rows.bytes[79] = 0xC3;
  rows.bytes[80] = 0x12;
  const std::vector<std::uint8_t> file = pcx::Encode(rows);
  const std::vector<std::uint8_t> data(file.begin() + 128, file.end());
  const std::vector<std::uint8_t> expected = {0xFF, 0x55, 0xD0, 0x55, 0xC1, 0xC3,  // 63 + 16, escaped lone
                                              0x12, 0xFF, 0x55, 0xD0, 0x55};       // lone, 63 + 16
  EXPECT_EQ(data, expected);
}

std::vector<std::uint8_t> FileWith(int height, std::vector<std::uint8_t> data) {
  std::vector<std::uint8_t> file = pcx::Encode(pcx::PackPixels({}, height));
  file.resize(128);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

TEST(PcxCodec, DecodesRunsAcrossScanLinesAndDropsWhatPassesTheEnd) {
  // 77 bytes of 1, then a run of 10 twos: 3 finish line 0, 7 start line 1;
  // then one run of 63 threes and one that passes the last row.
  pcx::Rows rows;
  std::string error;
  ASSERT_TRUE(pcx::Decode(FileWith(2, {0xC0 | 63, 1, 0xC0 | 14, 1, 0xCA, 2, 0xFF, 3, 0xFF, 3}), rows, error)) << error;
  ASSERT_EQ(rows.bytes.size(), 160u);
  EXPECT_EQ(rows.bytes[76], 1);
  EXPECT_EQ(rows.bytes[77], 2);
  EXPECT_EQ(rows.bytes[86], 2);
  EXPECT_EQ(rows.bytes[87], 3);
  EXPECT_EQ(rows.bytes[159], 3);
}

TEST(PcxCodec, RefusesWhatIsNotAFourColourPicture) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  std::vector<std::uint8_t> wrongMaker = FileWith(1, {0xC0 | 63, 0, 0xC0 | 17, 0});
  wrongMaker[0] = 11;
  std::vector<std::uint8_t> sixteenColours = FileWith(1, {0xC0 | 63, 0, 0xC0 | 17, 0});
  sixteenColours[3] = 1;
  sixteenColours[65] = 4;
  const Case cases[] = {
      {"header cut short", std::vector<std::uint8_t>(100, 10)},
      {"wrong first byte", wrongMaker},
      {"other pixel form", sixteenColours},
      {"data ends early", FileWith(2, {0xC0 | 63, 0})},
      {"data ends inside a run", FileWith(1, {0xC0 | 63, 0, 0xD1})},
  };
  for (const Case& c : cases) {
    pcx::Rows rows;
    std::string error;
    EXPECT_FALSE(pcx::Decode(c.file, rows, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(rows.bytes.empty()) << c.what;
  }
}

TEST(PcxCodec, PixelsPackLeftmostIntoTheTopBits) {
  std::vector<std::uint8_t> pixels(320 * 2, 0);
  pixels[0] = 3;
  pixels[1] = 1;
  pixels[3] = 2;
  pixels[320 + 319] = 1;
  const pcx::Rows rows = pcx::PackPixels(pixels, 2);
  EXPECT_EQ(rows.bytes[0], 0xD2);
  EXPECT_EQ(rows.bytes[159], 0x01);
  EXPECT_EQ(pcx::UnpackPixels(rows), pixels);
}

}  // namespace
