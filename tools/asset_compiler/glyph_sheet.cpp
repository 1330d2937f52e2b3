/*
 * Turns the text drawings of the screen font into bit rows, checks that the set can be told apart,
 * and renders it as a three-colour sheet or as C++ source; it also searches a finished picture for
 * accidental glyphs. ParseGlyphs fills the vector that the other functions take as input, and
 * CheckGlyphs is a separate step, so a caller that only wants FindText can go without it.
 * BuildSheet and RomFontSource use the glyph code as an index and rely on the range that
 * ParseGlyphs enforces. Nothing is kept between calls.
 */
#include "glyph_sheet.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace glyphs {
namespace {

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

std::string Describe(const Glyph& glyph) {
  return "glyph " + std::to_string(glyph.code) + " (" + glyph.name + ", line " + std::to_string(glyph.line) + ")";
}

bool Blank(const Glyph& glyph) {
  for (std::uint8_t row : glyph.rows)
    if (row) return false;
  return true;
}

// The ways a glyph can be moved by half a cell: the screen reader looks at
// every 4th pixel column and every 4th pixel row.
struct Move {
  const char* name;
  int across;  // pixels to the right
  int down;    // pixels down
};
constexpr Move kMoves[] = {{"left", -4, 0}, {"right", 4, 0}, {"up", 0, -4}, {"down", 0, 4}};

// The glyph moved on blank: what is pushed out of the cell is lost, what
// moves in is blank.
std::array<std::uint8_t, 8> Moved(const Glyph& glyph, const Move& move) {
  std::array<std::uint8_t, 8> rows{};
  for (int r = 0; r < 8; ++r) {
    // Looks backwards from the target row to its source: moved down 4, row 4 takes row 0, while
    // rows 0 to 3 ask for rows -4 to -1 and become blank.
    const int from = r - move.down;
    const unsigned row = from >= 0 && from < 8 ? glyph.rows[from] : 0;
    // The shift is done in a wider type and the cast cuts it back to 8 bits, which is how pixels
    // leave on the left: 0x3C << 4 is 0x3C0 and keeps 0xC0. To the right they simply fall off:
    // 0x3C >> 4 is 0x03.
    rows[r] = static_cast<std::uint8_t>(move.across >= 0 ? row >> move.across : row << -move.across);
  }
  return rows;
}

// Codes that CheckGlyphs insists on and that FindText searches for, less the space. Other codes
// may be left undrawn, but once drawn they must pass the remaining rules too.
bool Required(int code) { return (code >= 3 && code <= 9) || (code >= 32 && code <= 126); }

// The fraction bar and frame pieces join their neighbours; every other glyph
// is text and keeps its last row and last column blank, so that letters on
// neighbouring rows and in neighbouring cells never touch.
bool LinePiece(int code) { return (code >= 5 && code <= 9) || code == '|'; }

// Returns the end of an error sentence, or null when the glyph keeps its distance; CheckGlyphs
// puts the glyph's description in front.
const char* TouchesItsNeighbours(const Glyph& glyph) {
  if (LinePiece(glyph.code)) return nullptr;
  if (glyph.rows[7]) return "lights its last row: it would touch the text on the row below";
  // Bit 0 is the rightmost pixel, so one lit bit 0 in any row is enough to refuse the glyph.
  for (std::uint8_t row : glyph.rows)
    if (row & 1) return "lights its last column: it would touch the next letter";
  return nullptr;
}

}  // namespace

bool ParseGlyphs(const std::string& text, std::vector<Glyph>& glyphs, std::string& error) {
  glyphs.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::map<int, int> seen;  // code -> line of its drawing
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A "#" opens a comment only between drawings. The eight rows are read by the inner loop
    // below, where a leading "#" is a lit pixel.
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != '@') {
      error = At(number) + "expected \"@ code name\" or a comment, found \"" + line + "\"";
      return false;
    }
    Glyph glyph;
    glyph.line = number;
    std::istringstream head(line.substr(1));
    if (!(head >> glyph.code) || glyph.code < 0 || glyph.code >= kCodes) {
      error = At(number) + "glyph code must be a number from 0 to 159";
      return false;
    }
    // The name is the rest of the line after the code, inner spaces included. It may be empty, and
    // serves only to describe the glyph in messages.
    std::getline(head >> std::ws, glyph.name);
    if (auto found = seen.find(glyph.code); found != seen.end()) {
      error = At(number) + "glyph " + std::to_string(glyph.code) + " is already drawn at line " +
              std::to_string(found->second);
      return false;
    }
    seen[glyph.code] = number;
    for (int r = 0; r < 8; ++r) {
      // Counted before the read, so that a drawing cut short by the end of the text is reported at
      // the line where the missing row would stand.
      ++number;
      if (!std::getline(in, line)) {
        error = At(number) + "glyph " + std::to_string(glyph.code) + " needs 8 rows";
        return false;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Tested after the carriage return is gone, so a row with a trailing space has 9 characters
      // and is refused.
      if (line.size() != 8) {
        error = At(number) + "a glyph row is 8 pixels, \"#\" or \".\"";
        return false;
      }
      for (int c = 0; c < 8; ++c) {
        if (line[c] == '#') {
          // Column 0 goes to bit 7: "..##...." sets 0x20 and 0x10, giving 0x30.
          glyph.rows[r] = static_cast<std::uint8_t>(glyph.rows[r] | (0x80 >> c));
        } else if (line[c] != '.') {
          error = At(number) + "a glyph row is 8 pixels, \"#\" or \".\"";
          return false;
        }
      }
    }
    glyphs.push_back(std::move(glyph));
  }
  return true;
}

bool CheckGlyphs(const std::vector<Glyph>& glyphs, std::string& error) {
  std::map<int, const Glyph*> byCode;
  for (const Glyph& glyph : glyphs) byCode[glyph.code] = &glyph;
  for (int code = 0; code < kCodes; ++code) {
    if (Required(code) && !byCode.count(code)) {
      error = "glyph " + std::to_string(code) + " is not drawn";
      return false;
    }
  }
  for (const Glyph& glyph : glyphs) {
    // One comparison covers both faults: a space with lit pixels, and any other glyph without
    // them.
    if ((glyph.code == ' ') != Blank(glyph)) {
      error = Describe(glyph) + (glyph.code == ' ' ? " must be blank" : " is blank: only the space may be");
      return false;
    }
    if (const char* fault = TouchesItsNeighbours(glyph)) {
      error = Describe(glyph) + " " + fault;
      return false;
    }
  }
  for (const Glyph& a : glyphs) {
    // A blank glyph must not be compared: a drawing that lies wholly in its left half becomes
    // blank when moved left 4, and would seem to equal the space.
    if (Blank(a)) continue;
    for (const Glyph& b : glyphs) {
      if (&a == &b) continue;
      // Each pair comes up in both orders; the code comparison reports it once, with the lower
      // code first.
      if (a.rows == b.rows && a.code < b.code) {
        error = Describe(a) + " and " + Describe(b) + " are equal";
        return false;
      }
      // Unlike equality, this needs both orders, because a move loses pixels: b moved may equal a
      // although no move of a gives b.
      for (const Move& move : kMoves) {
        if (Moved(b, move) == a.rows) {
          error = Describe(a) + " equals " + Describe(b) + " moved 4 pixels " + move.name +
                  ": text drawn half a cell off would misread";
          return false;
        }
      }
    }
  }
  return true;
}

std::vector<TextInPicture> FindText(const std::vector<Glyph>& glyphs, const std::vector<std::uint8_t>& pixels) {
  // Each readable glyph as its 64 pixels, bit 63 the top-left one.
  std::map<std::uint64_t, int> codeOf;
  for (const Glyph& glyph : glyphs) {
    // Blank drawings are left out because their mask would be 0, which matches every cell of plain
    // ground.
    if (glyph.code == ' ' || !Required(glyph.code) || Blank(glyph)) continue;
    std::uint64_t mask = 0;
    for (std::uint8_t row : glyph.rows) mask = mask << 8 | row;
    // When two drawings are equal, emplace keeps the first, so a place is reported under one code
    // only.
    codeOf.emplace(mask, glyph.code);
  }
  std::vector<TextInPicture> found;
  // Integer division drops an incomplete last row, and a picture under 8 rows gives no cells at
  // all.
  const int height = static_cast<int>(pixels.size() / pcx::kWidth);
  for (int y = 0; y + 8 <= height; y += 4) {
    for (int x = 0; x + 8 <= pcx::kWidth; x += 4) {
      // A glyph cell holds two colours at most: the ink and its ground.
      auto pixel = [&](int i) { return pixels[static_cast<std::size_t>(y + i / 8) * pcx::kWidth + x + i % 8]; };
      // Pixel values index this array directly, so they must lie in 0..3.
      bool seen[4] = {};
      for (int i = 0; i < 64; ++i) seen[pixel(i)] = true;
      // Both grounds are tried, since a cell of colours 0 and 3 can be read either way: ink 3 on
      // 0, or ink 0 on 3.
      for (int ground : {0, 3}) {
        if (!seen[ground]) continue;
        for (int band = 0; band < 3; ++band) {
          // On ground 0 the bands have inks 1, 2 and 3; on ground 3 the XOR makes them 2, 1 and 0.
          const int ink = ground == 0 ? band + 1 : 3 ^ (band + 1);
          std::uint64_t mask = 0;
          bool fits = true;
          for (int i = 0; i < 64 && fits; ++i) {
            // Pixels enter at the low end, so after 64 steps the first one stands at bit 63, the
            // same order as the keys of codeOf. A third colour stops the loop early and leaves a
            // partial mask, which is why fits is tested before the lookup.
            mask = mask << 1 | (pixel(i) == ink ? 1u : 0u);
            fits = pixel(i) == ink || pixel(i) == ground;
          }
          if (!fits) continue;
          if (auto hit = codeOf.find(mask); hit != codeOf.end())
            found.push_back({x, y, hit->second, band, ground == 3});
        }
      }
    }
  }
  return found;
}

pcx::Rows BuildSheet(const std::vector<Glyph>& glyphs) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pcx::kWidth) * kSheetRows, 0);
  for (int band = 0; band < 3; ++band) {
    for (const Glyph& glyph : glyphs) {
      // Code 65 in band 2 lands at column 25 * 8 = 200 and row 8 + 64 = 72. The highest code, 159,
      // ends exactly at row 95, the last of the sheet.
      const int x0 = (glyph.code % 40) * 8, y0 = (glyph.code / 40) * 8 + 32 * band;
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
          if (glyph.rows[r] & (0x80 >> c))
            pixels[static_cast<std::size_t>(y0 + r) * pcx::kWidth + x0 + c] = static_cast<std::uint8_t>(band + 1);
    }
  }
  return pcx::PackPixels(pixels, kSheetRows);
}

std::string RomFontSource(const std::vector<Glyph>& glyphs, const std::string& sourceName) {
  // Starts as zeros, so a code that has no drawing still gets a line, with eight blank rows. Codes
  // from 128 up are left out.
  std::array<std::array<std::uint8_t, 8>, kRomCodes> font{};
  for (const Glyph& glyph : glyphs)
    if (glyph.code < kRomCodes) font[glyph.code] = glyph.rows;
  std::string out = "// The BIOS teletype font, made by the build from " + sourceName +
                    ".\n// Edit the drawings there; this file is remade from them.\n"
                    "#include \"platform/rom_font.h\"\n\nnamespace platform {\n\n"
                    "const std::uint8_t romFont[128][8] = {\n";
  for (int code = 0; code < kRomCodes; ++code) {
    // The longest line has 62 characters, so 96 bytes leave room to spare.
    char line[96];
    std::snprintf(line, sizeof line, "    {0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X},  // %d\n",
                  font[code][0], font[code][1], font[code][2], font[code][3], font[code][4], font[code][5],
                  font[code][6], font[code][7], code);
    out += line;
  }
  out += "};\n\n}  // namespace platform\n";
  return out;
}

// Copies the bytes as they are, line ends included; ParseGlyphs removes carriage returns itself.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!pcx::ReadFile(path, bytes, error)) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
  return pcx::WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

}  // namespace glyphs
