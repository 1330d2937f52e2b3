// The screen as the monitor shows it: mode 4's page in its four colours, or
// mode 3's characters drawn in the teletype's font.
#include <array>
#include <cstring>

#include "formats/mode4_layout.h"
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "platform/rom_font.h"
#include "platform/video_internal.h"

namespace platform {

namespace {

constexpr int kGlyphSize = 8;
constexpr int kTextWidth = kTextColumns * kGlyphSize;
static_assert(kTextRows * kGlyphSize == ScreenImage::kHeight);
static_assert(mode4_layout::kHeight == ScreenImage::kHeight && mode4_layout::kPageBytes == kVideoBytes);

void Resize(ScreenImage& image, int width) {
  image.width = width;
  image.pixels.resize(static_cast<std::size_t>(width) * ScreenImage::kHeight);
}

void RenderPage(const std::uint8_t* page, ScreenImage& image) {
  Resize(image, mode4_layout::kWidth);
  mode4_layout::PageToIndices(page, image.pixels.data());
}

// Each row of eight glyph pixels (bit 7 leftmost) as colour numbers.
struct GlyphRow {
  std::uint8_t pixels[kGlyphSize];
};
constexpr std::array<GlyphRow, 256> GlyphRows() {
  std::array<GlyphRow, 256> rows{};
  for (int bits = 0; bits < 256; ++bits)
    for (int x = 0; x < kGlyphSize; ++x) rows[bits].pixels[x] = (bits & (0x80 >> x)) != 0 ? kTextInk : 0;
  return rows;
}
constexpr std::array<GlyphRow, 256> kGlyphRows = GlyphRows();

void RenderText(const char* characters, ScreenImage& image) {
  Resize(image, kTextWidth);
  std::uint8_t* out = image.pixels.data();
  for (int row = 0; row < kTextRows; ++row) {
    const char* line = characters + row * kTextColumns;
    for (int glyphRow = 0; glyphRow < kGlyphSize; ++glyphRow) {
      for (int column = 0; column < kTextColumns; ++column, out += kGlyphSize) {
        const auto code = static_cast<unsigned char>(line[column]);
        // The font holds the 128 codes of the lower half; the rest show blank.
        const std::uint8_t bits = code < 128 ? romFont[code][glyphRow] : 0;
        std::memcpy(out, kGlyphRows[bits].pixels, kGlyphSize);
      }
    }
  }
}

// What RenderScreenIfChanged last rendered: the mode, and the memory of it.
namespace rendered {
std::uint8_t mode = 0;  // none
std::array<std::uint8_t, kVideoBytes> page{};
std::array<char, kTextColumns * kTextRows> text{};
}  // namespace rendered

// Whether copy holds memory's bytes; it holds them afterwards either way.
bool KeptUp(void* copy, const void* memory, std::size_t bytes) {
  if (std::memcmp(copy, memory, bytes) == 0) return true;
  std::memcpy(copy, memory, bytes);
  return false;
}

// Whether the screen is as last rendered; it is remembered as it is now.
bool SameAsRendered() {
  const std::uint8_t mode = VideoMode();
  const bool sameMode = rendered::mode == mode;
  rendered::mode = mode;
  const bool sameMemory = mode == 4 ? KeptUp(rendered::page.data(), VideoMemory(), kVideoBytes)
                                    : KeptUp(rendered::text.data(), TextScreen(), rendered::text.size());
  return sameMode && sameMemory;
}

}  // namespace

void RenderScreen(ScreenImage& image) {
  if (VideoMode() == 4) {
    RenderPage(VideoMemory(), image);
  } else {
    RenderText(TextScreen(), image);
  }
}

ScreenImage RenderScreen() {
  ScreenImage image;
  RenderScreen(image);
  return image;
}

bool RenderScreenIfChanged(ScreenImage& image) {
  if (SameAsRendered()) return false;
  RenderScreen(image);
  return true;
}

void RenderLastGraphicsScreen(ScreenImage& image) { RenderPage(detail::LastGraphicsPage(), image); }

ScreenImage RenderLastGraphicsScreen() {
  ScreenImage image;
  RenderLastGraphicsScreen(image);
  return image;
}

namespace detail {
void ForgetRenderedScreen() { rendered::mode = 0; }
}  // namespace detail

}  // namespace platform
