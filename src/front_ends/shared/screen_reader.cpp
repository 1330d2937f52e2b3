#include "front_ends/shared/screen_reader.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace screen_reader {

namespace {

constexpr int kPositions = 79;  // x = 0, 4, ..., 312: cells lying wholly on the screen

// The codes that can be read: the glyphs of fractions and frames, and printable ASCII.
constexpr bool Readable(int code) { return (code >= 3 && code <= 9) || (code >= 33 && code <= 126); }

// Pixels of value other than 0 in a byte of four.
int LitPixels(std::uint8_t byte) {
  int lit = 0;
  for (int shift = 0; shift < 8; shift += 2) lit += ((byte >> shift) & 3) != 0;
  return lit;
}

std::uint64_t Pack(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | bytes[i];
  return value;
}

// Four rows of the cell at byte column p, two bytes a row, as Pack packs them.
std::uint64_t PackCellRows(const std::uint8_t (*rows)[mode4_layout::kBytesPerRow], int p) {
  std::uint64_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 16 | static_cast<std::uint64_t>(rows[i][p]) << 8 | rows[i][p + 1];
  return value;
}

}  // namespace

std::size_t Reader::KeyHash::operator()(const Key& key) const {
  std::uint64_t h = key.high * 0x9E3779B97F4A7C15ull ^ std::rotl(key.low, 31) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

Reader::Reader(const std::uint8_t* sheet, int rows) {
  // Copy forms first, bands in order, then the XOR forms: if two forms ever
  // look the same, the first one found is the one read.
  for (int xorForm = 0; xorForm < 2; ++xorForm) {
    for (int band = 0; band < kBands; ++band) {
      for (int code = 0; code < 160; ++code) {
        if (!Readable(code)) continue;
        const int top = (code / 40) * 8 + band * kBandRows;
        const int byteColumn = (code % 40) * 2;
        std::uint8_t bytes[16] = {};
        int pixels = 0;
        for (int i = 0; i < 8; ++i) {
          for (int j = 0; j < 2; ++j) {
            const std::uint8_t glyph = top + i < rows ? sheet[(top + i) * kSheetBytesPerRow + byteColumn + j] : 0;
            pixels += LitPixels(glyph);
            bytes[i * 2 + j] = xorForm ? static_cast<std::uint8_t>(glyph ^ 0xFF) : glyph;
          }
        }
        if (pixels == 0) continue;  // a blank cell is not a glyph
        const char style = static_cast<char>((xorForm ? 'a' : '1') + band);
        glyphs_.emplace(Key{Pack(bytes), Pack(bytes + 8)}, Match{Cell{static_cast<std::uint8_t>(code), style}, pixels});
      }
    }
  }
}

Reading Reader::Read(const platform::ScreenImage& screen) const {
  Reading reading;
  if (glyphs_.empty() || screen.width != mode4_layout::kWidth ||
      screen.pixels.size() != static_cast<std::size_t>(mode4_layout::kWidth) * mode4_layout::kHeight)
    return reading;
  // The screen four pixels a byte again, the form the glyphs are keyed in.
  std::uint8_t rows[mode4_layout::kHeight][mode4_layout::kBytesPerRow];
  for (int y = 0; y < mode4_layout::kHeight; ++y)
    mode4_layout::PackIndices(screen.Row(y), mode4_layout::kWidth, rows[y]);
  // Chosen cells of the line above (4 rows up), which cover the top half of this line's cells.
  bool takenAbove[kPositions] = {};
  for (int line = 0; line < kLineRows; ++line) {
    const Match* found[kPositions] = {};
    FindGlyphs(&rows[line * 4], takenAbove, found);
    ChooseCells(found, reading.cells[line], takenAbove);
  }
  return reading;
}

void Reader::FindGlyphs(const std::uint8_t (*rows)[mode4_layout::kBytesPerRow], const bool* takenAbove,
                        const Match** found) const {
  for (int p = 0; p < kPositions; ++p) {
    if ((p > 0 && takenAbove[p - 1]) || takenAbove[p] || (p + 1 < kPositions && takenAbove[p + 1])) continue;
    const std::uint64_t high = PackCellRows(rows, p), low = PackCellRows(rows + 4, p);
    if ((high | low) == 0) continue;  // blank: the most common cell by far
    const auto it = glyphs_.find(Key{high, low});
    if (it != glyphs_.end()) found[p] = &it->second;
  }
}

void Reader::ChooseCells(const Match* const* found, Line& line, bool* taken) {
  // Cells at x and x + 4 overlap. Choose, from the right, the set of
  // non-overlapping cells that lights the most pixels, then holds the most
  // cells; on a tie taking the leftmost cell wins, so the whole choice is
  // the leftmost of the best.
  struct Score {
    int pixels = 0;
    int cells = 0;
    bool operator>=(const Score& other) const {
      return pixels != other.pixels ? pixels > other.pixels : cells >= other.cells;
    }
  };
  Score best[kPositions + 2];
  bool take[kPositions] = {};
  for (int p = kPositions - 1; p >= 0; --p) {
    best[p] = best[p + 1];
    if (!found[p]) continue;
    const Score with{best[p + 2].pixels + found[p]->pixels, best[p + 2].cells + 1};
    if (with >= best[p + 1]) {
      best[p] = with;
      take[p] = true;
    }
  }
  std::fill(taken, taken + kPositions, false);
  for (int p = 0; p < kPositions;) {
    if (take[p]) {
      taken[p] = true;
      line[p % 2][p / 2] = found[p]->cell;
      p += 2;
    } else {
      ++p;
    }
  }
}

std::string Reader::Lines(const platform::ScreenImage& screen) const {
  const Reading reading = Read(screen);
  std::string lines;
  char label[16];
  for (int y = 0; y < kLineRows * 4; y += 4) {
    for (int phase = 0; phase <= 4; phase += 4) {
      if (!reading.HasGlyph(y, phase)) continue;
      std::snprintf(label, sizeof label, " %03d %d |", y, phase);
      lines += 'T';
      lines += label;
      lines += reading.Text(y, phase);
      lines += "|\nS";
      lines += label;
      lines += reading.Styles(y, phase);
      lines += "|\n";
    }
  }
  return lines;
}

std::string_view CodeText(std::uint8_t code) {
  static constexpr std::string_view kFrameAndSigns[] = {"×", "÷", "─", "└", "┘", "┌", "┐"};
  static constexpr std::string_view kAscii =
      " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
  if (code >= 3 && code <= 9) return kFrameAndSigns[code - 3];
  if (code >= 33 && code <= 126) return kAscii.substr(code - 32, 1);
  return " ";
}

std::string Reading::Text(int y, int phase) const {
  std::string text;
  for (int k = 0; k < kColumns; ++k) text += CodeText(At(y, phase, k).code);
  return text;
}

std::string Reading::Styles(int y, int phase) const {
  std::string styles;
  for (int k = 0; k < kColumns; ++k) styles += At(y, phase, k).style;
  return styles;
}

bool Reading::HasGlyph(int y, int phase) const {
  for (int k = 0; k < kColumns; ++k)
    if (At(y, phase, k).code != 0) return true;
  return false;
}

}  // namespace screen_reader
