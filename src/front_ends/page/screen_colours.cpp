/*
 * Turns a screen image of palette indexes into canvas pixels. The palette becomes a table at
 * compile time, and ScreenColours looks up each pixel there and writes four bytes to one shared
 * buffer, which the next call overwrites.
 */
#include "front_ends/page/screen_colours.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace web_page {

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

// The machine's colours as the canvas takes them, opaque.
struct Rgba {
  std::uint8_t channel[4];
};
constexpr std::array<Rgba, platform::kScreenColours> CanvasColours() {
  std::array<Rgba, platform::kScreenColours> colours{};
  for (int i = 0; i < platform::kScreenColours; ++i) {
    const mode4_layout::Rgb& rgb = platform::kScreenPalette[i];
    colours[i] = Rgba{{rgb.red, rgb.green, rgb.blue, 0xFF}};
  }
  return colours;
}
constexpr std::array<Rgba, platform::kScreenColours> kCanvasColours = CanvasColours();

std::uint8_t rgba[kPixels * 4];

}  // namespace

const std::uint8_t* ScreenColours(const platform::ScreenImage& image) {
  // Another width would shift every row, so such an image counts as empty. A 320 x 100 image gives
  // 32000 pixels; the other 32000 take colour 0.
  const std::size_t given = image.width == kScreenWidth ? std::min(image.pixels.size(), kPixels) : 0;
  const std::uint8_t* in = image.pixels.data();
  for (std::size_t i = 0; i < kPixels; ++i) {
    const std::uint8_t colour = i < given ? in[i] : 0;
    std::memcpy(rgba + 4 * i, kCanvasColours[colour < platform::kScreenColours ? colour : 0].channel, 4);
  }
  return rgba;
}

}  // namespace web_page
