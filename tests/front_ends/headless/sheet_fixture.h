// A small glyph sheet and a screen to draw on, for reading screens back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "formats/mode4_layout.h"
#include "front_ends/shared/screen_reader.h"
#include "platform/machine_control.h"

namespace runner_test {

// Eight rows of eight pixels, '#' lit.
inline constexpr const char* kBar[8] = {"........", "........", "........", "........",
                                        "########", "........", "........", "........"};
inline constexpr const char* kRightHalfBar[8] = {"........", "........", "........", "........",
                                                 "....####", "........", "........", "........"};
inline constexpr const char* kLeftHalfBar[8] = {"........", "........", "........", "........",
                                                "####....", "........", "........", "........"};
inline constexpr const char* kEdge[8] = {"...#....", "...#....", "...#....", "...#....",
                                         "...#....", "...#....", "...#....", "...#...."};

struct Sheet {
  std::vector<std::uint8_t> rows =
      std::vector<std::uint8_t>(screen_reader::kSheetBytesPerRow * screen_reader::kSheetRows);

  // Draws code in all three bands, band b in colour b + 1.
  void Glyph(int code, const char* const* drawing) {
    for (int band = 0; band < 3; ++band) {
      for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
          if (drawing[i][j] != '#') continue;
          const int row = (code / 40) * 8 + band * 32 + i;
          const int x = (code % 40) * 8 + j;
          rows[row * 80 + x / 4] |= static_cast<std::uint8_t>((band + 1) << (6 - 2 * (x % 4)));
        }
      }
    }
  }

  // A letter-like drawing unique to code: its bits in rows 1 to 6, and marks
  // at rows 0 and 7 that no half of two neighbouring glyphs can form.
  void LetterGlyph(int code) {
    char lines[8][9];
    for (auto& line : lines) std::snprintf(line, sizeof line, "........");
    lines[0][1] = '#';
    lines[7][6] = '#';
    for (int bit = 0; bit < 7; ++bit)
      if (code & (1 << bit)) lines[1 + bit % 6][2 + bit / 6 * 3] = '#';
    const char* drawing[8];
    for (int i = 0; i < 8; ++i) drawing[i] = lines[i];
    Glyph(code, drawing);
  }
  void LetterGlyphs(const char* codes) {
    for (; *codes; ++codes) LetterGlyph(static_cast<unsigned char>(*codes));
  }

  screen_reader::Reader Reader() const { return screen_reader::Reader(rows.data(), screen_reader::kSheetRows); }
};

struct Screen {
  std::vector<std::uint8_t> page = std::vector<std::uint8_t>(mode4_layout::kPageBytes);

  static std::size_t RowOffset(int y) { return mode4_layout::RowOffset(y); }

  // The page as the machine shows it.
  platform::ScreenImage Image() const {
    platform::ScreenImage image{mode4_layout::kWidth,
                                std::vector<std::uint8_t>(mode4_layout::kWidth * mode4_layout::kHeight)};
    mode4_layout::PageToIndices(page.data(), image.pixels.data());
    return image;
  }

  // As the font routines draw: the cell's two bytes a row, copied or XORed.
  void Put(const Sheet& sheet, int code, int band, int x, int y, bool xorForm = false) {
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 2; ++j) {
        const std::uint8_t glyph = sheet.rows[((code / 40) * 8 + band * 32 + i) * 80 + (code % 40) * 2 + j];
        std::uint8_t& byte = page[RowOffset(y + i) + x / 4 + j];
        byte = xorForm ? static_cast<std::uint8_t>(byte ^ glyph) : glyph;
      }
    }
  }
  void Text(const Sheet& sheet, const char* text, int band, int x, int y, bool xorForm = false) {
    for (; *text; ++text, x += 8) Put(sheet, static_cast<unsigned char>(*text), band, x, y, xorForm);
  }
  // widthBytes bytes of rows y to y + height - 1 from byte column x / 4 set to fill.
  void Box(int x, int y, int widthBytes, int height, std::uint8_t fill) {
    for (int row = y; row < y + height; ++row)
      for (int b = 0; b < widthBytes; ++b) page[RowOffset(row) + x / 4 + b] = fill;
  }
};

}  // namespace runner_test
