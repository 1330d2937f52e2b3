// Reads the text back off the image of a mode-4 screen: every 8 by 8 cell that
// is an exact copy of a glyph of the sheet (on colour 0), or a glyph XORed onto
// colour 3, becomes that character in that style. Tests and tools use it to see what the
// tutor wrote, the headless runner to write its transcript.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/mode4_layout.h"
#include "platform/machine_control.h"

namespace screen_reader {

constexpr int kSheetBytesPerRow = 80;
constexpr int kSheetRows = 96;  // three bands of 32 rows
constexpr int kBandRows = 32;
constexpr int kBands = 3;
constexpr int kColumns = 40;   // cells of a text line
constexpr int kLineRows = 49;  // pixel rows 0, 4, ..., 192
constexpr int kPhases = 2;     // cells at x = 8k and at x = 8k + 4

// A cell read back: the glyph code (0 = nothing read) and how it was drawn,
// '1' '2' '3' for a copy from band 0, 1, 2, 'a' 'b' 'c' for the XOR forms.
struct Cell {
  std::uint8_t code = 0;
  char style = ' ';
};

// The cells of one line: phase 0 or 1 the cells at x = 8k or 8k + 4.
using Line = std::array<std::array<Cell, kColumns>, kPhases>;

// The cells read from one screen: line i is pixel row 4i.
struct Reading {
  std::array<Line, kLineRows> cells{};

  const Cell& At(int y, int phase, int column) const { return cells[y / 4][phase / 4][column]; }
  // The text of a line as the transcript shows it (40 characters, UTF-8 for
  // codes 3 to 9), and its styles. Blank where nothing was read.
  std::string Text(int y, int phase) const;
  std::string Styles(int y, int phase) const;
  bool HasGlyph(int y, int phase) const;
};

class Reader {
 public:
  // sheet: the glyph sheet as rows of 80 bytes (4 pixels a byte, leftmost in
  // bits 7 and 6), rows 0 to 95; a shorter sheet reads as blank below its end.
  Reader(const std::uint8_t* sheet, int rows);
  Reader() = default;  // no sheet: reads nothing

  // screen: the machine's image of a mode-4 screen (320 x 200); any other
  // image reads as nothing.
  Reading Read(const platform::ScreenImage& screen) const;

  // The T and S lines of a screen, each ending in a newline.
  std::string Lines(const platform::ScreenImage& screen) const;

 private:
  struct Key {
    std::uint64_t high;
    std::uint64_t low;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Match {
    Cell cell;
    int pixels;  // pixels the glyph lights (in an XOR form: those that differ from the box)
  };
  // The glyphs whose cells begin at pixel row rows[0], at each position not
  // overlapping a cell taken on the line above.
  void FindGlyphs(const std::uint8_t (*rows)[mode4_layout::kBytesPerRow], const bool* takenAbove,
                  const Match** found) const;
  // The best cells of those found, into line; taken marks where they begin.
  static void ChooseCells(const Match* const* found, Line& line, bool* taken);

  std::unordered_map<Key, Match, KeyHash> glyphs_;
};

// How a glyph code reads in a transcript: "×" "÷" "─" "└" "┘" "┌" "┐" for 3 to
// 9, the ASCII character otherwise, a blank for 0.
std::string_view CodeText(std::uint8_t code);

}  // namespace screen_reader
