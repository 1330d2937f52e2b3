#include "front_ends/page/screen_colours.h"

namespace web_page {

namespace {

constexpr int kBankOffset = 8192;
constexpr int kBytesPerRow = 80;

// Black, cyan, magenta, white.
constexpr std::uint8_t kPalette[4][4] = {
    {0x00, 0x00, 0x00, 0xFF}, {0x55, 0xFF, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}};

std::uint8_t rgba[kScreenWidth * kScreenHeight * 4];

}  // namespace

const std::uint8_t* ScreenColours(const std::uint8_t* page) {
  std::uint8_t* out = rgba;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = page + (y % 2) * kBankOffset + (y / 2) * kBytesPerRow;
    for (int x = 0; x < kScreenWidth; ++x) {
      const int colour = (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
      for (int channel = 0; channel < 4; ++channel) *out++ = kPalette[colour][channel];
    }
  }
  return rgba;
}

}  // namespace web_page
