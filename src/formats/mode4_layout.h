// The four-colour 320 x 200 screen of mode 4: how its pixels lie in a page of
// video memory, and the colours they show. Pictures, screenshots, the screen
// reader and the machine's own screen image all go by this one description.
//
// A page is 16384 bytes: even pixel rows in the first 8 KB bank, odd rows in
// the second, 80 bytes a row, four pixels a byte with the leftmost in bits 7
// and 6. The pixels themselves are colour indices 0 to 3.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mode4_layout {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kBytesPerRow = 80;
constexpr int kPixelsPerByte = 4;
constexpr std::size_t kBankBytes = 8192;
constexpr std::size_t kPageBytes = 16384;

// Byte offset in a page of pixel row y (0 to 199).
constexpr std::size_t RowOffset(int y) {
  return static_cast<std::size_t>(y / 2) * kBytesPerRow + static_cast<std::size_t>(y % 2) * kBankBytes;
}

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  constexpr bool operator==(const Rgb&) const = default;
};

// What the BIOS sets up for mode 4: black, cyan, magenta, white.
constexpr Rgb kPalette[4] = {{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};

// count bytes of four pixels into 4 * count indices.
inline void UnpackBytes(const std::uint8_t* bytes, std::size_t count, std::uint8_t* indices) {
  for (std::size_t b = 0; b < count; ++b, indices += kPixelsPerByte) {
    const std::uint8_t byte = bytes[b];
    indices[0] = static_cast<std::uint8_t>(byte >> 6);
    indices[1] = static_cast<std::uint8_t>((byte >> 4) & 3);
    indices[2] = static_cast<std::uint8_t>((byte >> 2) & 3);
    indices[3] = static_cast<std::uint8_t>(byte & 3);
  }
}

// count indices (their two low bits) into bytes of four pixels; a last byte
// that is not full has 0 in its missing pixels.
inline void PackIndices(const std::uint8_t* indices, std::size_t count, std::uint8_t* bytes) {
  for (std::size_t first = 0; first < count; first += kPixelsPerByte) {
    std::uint8_t byte = 0;
    for (std::size_t i = first; i < first + kPixelsPerByte; ++i) {
      byte = static_cast<std::uint8_t>(byte << 2);
      if (i < count) byte = static_cast<std::uint8_t>(byte | (indices[i] & 3));
    }
    *bytes++ = byte;
  }
}

// A page into kWidth * kHeight indices, row after row.
inline void PageToIndices(const std::uint8_t* page, std::uint8_t* indices) {
  for (int y = 0; y < kHeight; ++y) UnpackBytes(page + RowOffset(y), kBytesPerRow, indices + y * kWidth);
}

}  // namespace mode4_layout
