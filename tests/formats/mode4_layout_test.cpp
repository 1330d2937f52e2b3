/*
 * Checks the translation between packed four-pixel bytes and one-index-a-byte pixels, and the
 * interleaved order of rows in a page. Row offsets are pinned first, because the page test places
 * its pixels through them. Unpacking and packing are then run as a round trip and packing alone on
 * short inputs, and last a whole page is turned into rows.
 */
#include "formats/mode4_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(Mode4Layout, EvenRowsLieInTheFirstBankAndOddRowsInTheSecond) {
  // Offsets follow (y / 2) * 80, plus 8192 for odd rows: row 199 gives 99 * 80 + 8192 = 16112.
  const struct {
    int y;
    std::size_t offset;
  } cases[] = {{0, 0}, {1, 8192}, {2, 80}, {3, 8272}, {198, 7920}, {199, 16112}};
  for (const auto& c : cases) EXPECT_EQ(mode4_layout::RowOffset(c.y), c.offset) << "row " << c.y;
}

// Every byte value, in a run long enough for the packing's two-byte steps
// and with a byte left over for its single ones.
TEST(Mode4Layout, EveryByteSurvivesUnpackingAndPacking) {
  std::vector<std::uint8_t> bytes(257);
  // 37 is odd, so the first 256 values are all different; the last byte repeats 11.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  std::vector<std::uint8_t> indices(bytes.size() * 4);
  mode4_layout::UnpackBytes(bytes.data(), bytes.size(), indices.data());
  // The first byte is 11, or 00 00 10 11 in bits, so a reversed pixel order would show here.
  EXPECT_EQ(std::vector<std::uint8_t>(indices.begin(), indices.begin() + 4), (std::vector<std::uint8_t>{0, 0, 2, 3}));
  std::vector<std::uint8_t> packed(bytes.size());
  mode4_layout::PackIndices(indices.data(), indices.size(), packed.data());
  EXPECT_EQ(packed, bytes);
}

TEST(Mode4Layout, PackingTakesTwoBitsOfEachIndexAndFillsAShortLastByteWithZero) {
  const struct {
    std::vector<std::uint8_t> indices;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {{1}, {0x40}},
      {{3, 2, 1}, {0xE4}},
      {{4, 5, 6, 0xFF}, {0x1B}},  // only the low two bits count
      {{0, 1, 2, 3, 3, 2, 1, 0, 1, 1}, {0x1B, 0xE4, 0x50}},
      {{7, 7, 7, 7, 7, 7, 7, 7}, {0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    // The 0xAA filling shows up if packing leaves a byte unwritten or merges into old bits.
    std::vector<std::uint8_t> packed(c.bytes.size(), 0xAA);
    mode4_layout::PackIndices(c.indices.data(), c.indices.size(), packed.data());
    EXPECT_EQ(packed, c.bytes) << c.indices.size() << " indices";
  }
}

TEST(Mode4Layout, APageBecomesItsRowsInOrder) {
  std::vector<std::uint8_t> page(mode4_layout::kPageBytes, 0);
  page[mode4_layout::RowOffset(1)] = 0xC0;         // pixel (0, 1)
  page[mode4_layout::RowOffset(199) + 79] = 0x02;  // pixel (319, 199)
  page[8000] = 0xFF;                               // between the banks: no pixel
  // Filled with 9 so that a skipped pixel is not counted among the zeros below.
  std::vector<std::uint8_t> indices(mode4_layout::kWidth * mode4_layout::kHeight, 9);
  mode4_layout::PageToIndices(page.data(), indices.data());
  EXPECT_EQ(indices[320], 3);
  EXPECT_EQ(indices.back(), 2);
  EXPECT_EQ(std::count(indices.begin(), indices.end(), 0), 320 * 200 - 2);
}

}  // namespace
