#include "front_ends/page/screen_colours.h"

#include <algorithm>

namespace web_page {

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
std::uint8_t rgba[kPixels * 4];

}  // namespace

const std::uint8_t* ScreenColours(const platform::ScreenImage& image) {
  const std::size_t given = image.width == kScreenWidth ? std::min(image.pixels.size(), kPixels) : 0;
  std::uint8_t* out = rgba;
  for (std::size_t i = 0; i < kPixels; ++i) {
    const std::uint8_t colour = i < given ? image.pixels[i] : 0;
    const mode4_layout::Rgb& rgb = platform::kScreenPalette[colour < platform::kScreenColours ? colour : 0];
    *out++ = rgb.red;
    *out++ = rgb.green;
    *out++ = rgb.blue;
    *out++ = 0xFF;
  }
  return rgba;
}

}  // namespace web_page
