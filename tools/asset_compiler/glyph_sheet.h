// The glyph sheet: the text drawings of the screen font, checked and drawn
// into the 320 x 96 sheet of font.pcx (three colour bands of 32 rows) and
// into the BIOS teletype font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/pcx_codec.h"

namespace glyphs {

constexpr int kCodes = 160;     // cells a band holds: 4 rows of 40
constexpr int kRomCodes = 128;  // codes the teletype font holds
constexpr int kSheetRows = 96;

struct Glyph {
  int code = 0;
  std::string name;
  std::array<std::uint8_t, 8> rows{};  // bit 7 the leftmost pixel
  int line = 0;                        // where its "@" line stands in the source
};

// Reads the drawings: "#" comment lines, blank lines, and for each glyph a
// line "@ code name" followed by 8 rows of 8 characters, "#" lit, "." blank.
// Refuses unknown characters, short or long rows, codes outside 0..159 and a
// code drawn twice; error names the line.
bool ParseGlyphs(const std::string& text, std::vector<Glyph>& glyphs, std::string& error);

// The rules a sheet must keep so that every string reads back as drawn:
// every code of 3..9 and 32..126 drawn, the space blank and no other glyph
// blank, every text glyph (all but the bar and frame pieces 5..9 and 124)
// with its last row and last column blank, no two glyphs equal, and no glyph
// equal to another moved 4 pixels left, right, up or down (the vacated half
// blank, whatever was pushed out): the screen reader looks for glyphs at
// every 4th pixel across and down.
bool CheckGlyphs(const std::vector<Glyph>& glyphs, std::string& error);

// The sheet: glyph n of band b at pixel column (n mod 40) * 8, row
// (n div 40) * 8 + 32 b, in colour b + 1 on colour 0.
pcx::Rows BuildSheet(const std::vector<Glyph>& glyphs);

// A place where a picture holds an exact glyph, as the screen reader would
// find it: an 8 x 8 cell at x and y multiples of 4, a copy of a glyph of
// codes 3..9 or 33..126 in the colour of a band on colour 0, or the same
// XORed onto colour 3.
struct TextInPicture {
  int x = 0, y = 0;
  int code = 0;
  int band = 0;
  bool inverse = false;
};
// Every such place of a picture kWidth pixels wide (values 0..3, row after row).
std::vector<TextInPicture> FindText(const std::vector<Glyph>& glyphs, const std::vector<std::uint8_t>& pixels);

// C++ source defining platform::romFont[128][8] from the drawings.
std::string RomFontSource(const std::vector<Glyph>& glyphs, const std::string& sourceName);

// Whole text files.
bool ReadText(const std::string& path, std::string& text, std::string& error);
bool WriteText(const std::string& path, const std::string& text, std::string& error);

}  // namespace glyphs
