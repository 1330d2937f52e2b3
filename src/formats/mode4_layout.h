// The four-colour 320 x 200 screen of mode 4: how its pixels lie in a page of
// video memory, and the colours they show. Pictures, screenshots, the screen
// reader and the machine's own screen image all go by this one description.
//
// A page is 16384 bytes: even pixel rows in the first 8 KB bank, odd rows in
// the second, 80 bytes a row, four pixels a byte with the leftmost in bits 7
// and 6. The pixels themselves are colour indices 0 to 3.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

namespace detail {
// The four indices of each byte value, leftmost first.
struct FourPixels {
  std::uint8_t index[kPixelsPerByte];
};
constexpr std::array<FourPixels, 256> UnpackedBytes() {
  std::array<FourPixels, 256> table{};
  for (int byte = 0; byte < 256; ++byte)
    for (int i = 0; i < kPixelsPerByte; ++i)
      table[byte].index[i] = static_cast<std::uint8_t>((byte >> (6 - 2 * i)) & 3);
  return table;
}
inline constexpr std::array<FourPixels, 256> kUnpackedBytes = UnpackedBytes();

constexpr std::uint8_t PackFour(const std::uint8_t* indices) {
  return static_cast<std::uint8_t>((indices[0] & 3) << 6 | (indices[1] & 3) << 4 | (indices[2] & 3) << 2 |
                                   (indices[3] & 3));
}

// Eight indices into two bytes at once, on a little-endian host: read as one
// word (leftmost in its low byte), the multiply adds each index's two bits,
// shifted into place, into bytes 3 and 7 of the word. No byte of the product
// passes 255, so nothing carries from one into the next.
inline void PackEight(const std::uint8_t* indices, std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, indices, sizeof word);
  word = (word & 0x0303030303030303u) * 0x40100401u;
  bytes[0] = static_cast<std::uint8_t>(word >> 24);
  bytes[1] = static_cast<std::uint8_t>(word >> 56);
}
}  // namespace detail

// count bytes of four pixels into 4 * count indices.
inline void UnpackBytes(const std::uint8_t* bytes, std::size_t count, std::uint8_t* indices) {
  for (std::size_t b = 0; b < count; ++b)
    std::memcpy(indices + b * kPixelsPerByte, detail::kUnpackedBytes[bytes[b]].index, kPixelsPerByte);
}

// count indices (their two low bits) into bytes of four pixels; a last byte
// that is not full has 0 in its missing pixels.
inline void PackIndices(const std::uint8_t* indices, std::size_t count, std::uint8_t* bytes) {
  const std::size_t whole = count / kPixelsPerByte;
  std::size_t b = 0;
  if constexpr (std::endian::native == std::endian::little)
    for (; b + 2 <= whole; b += 2) detail::PackEight(indices + b * kPixelsPerByte, bytes + b);
  for (; b < whole; ++b) bytes[b] = detail::PackFour(indices + b * kPixelsPerByte);
  if (count % kPixelsPerByte == 0) return;
  std::uint8_t last[kPixelsPerByte] = {};
  std::memcpy(last, indices + whole * kPixelsPerByte, count % kPixelsPerByte);
  bytes[whole] = detail::PackFour(last);
}

// A page into kWidth * kHeight indices, row after row.
inline void PageToIndices(const std::uint8_t* page, std::uint8_t* indices) {
  for (int y = 0; y < kHeight; ++y) UnpackBytes(page + RowOffset(y), kBytesPerRow, indices + y * kWidth);
}

}  // namespace mode4_layout
