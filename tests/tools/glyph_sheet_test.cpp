/*
 * Checks the glyph drawings from text to pixels: parsing, the rules that keep one glyph from
 * passing for another, the coloured sheet, the search for glyphs in a picture, and the platform's
 * teletype font. Many cases start from a small generated sheet that passes and replace one or two
 * of its glyphs, so a refusal comes from that change. The text has to be parsed before its glyphs
 * can be checked, built into a sheet or looked for in a picture. Refusals are told apart by a part
 * of the error text, and some of those parts hold line numbers that follow from the generated
 * sheet's layout.
 */
#include "glyph_sheet.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/rom_font.h"

namespace {

// The highest bit is the leftmost pixel: 0x82 becomes "#.....#." and a line feed.
std::string Drawing(std::uint8_t row) {
  std::string text;
  for (int c = 0; c < 8; ++c) text += (row & (0x80 >> c)) ? '#' : '.';
  return text + "\n";
}

// One glyph takes nine lines, a header and eight rows. The name "test glyph" comes back in the
// error texts that the cases below expect.
std::string GlyphText(int code, const std::array<std::uint8_t, 8>& rows) {
  std::string text = "@ " + std::to_string(code) + " test glyph\n";
  for (std::uint8_t row : rows) text += Drawing(row);
  return text;
}

// Every required code drawn, all different: the code in the top row, and a
// row lit in both halves so no glyph moved by half a cell matches; the last
// row and column blank, as text glyphs keep them. `replaced` draws chosen
// codes differently.
std::string SmallSheet(const std::map<int, std::array<std::uint8_t, 8>>& replaced = {}) {
  std::string text = "# a sheet for the tests\n\n";
  for (int code = 3; code <= 126; ++code) {
    // Leaves the codes 3 to 9 and 32 to 126, 102 glyphs in all.
    if (code > 9 && code < 32) continue;
    std::array<std::uint8_t, 8> rows{};
    // Shifting the code left keeps bit 0, the last column, clear, and the highest code still fits
    // a byte: 126 gives 252. The space stays blank because the check demands it.
    if (code != ' ') rows = {static_cast<std::uint8_t>(code << 1), 0, 0, 0, 0, 0, 0x82, 0};
    // Comes after the default drawing, so that even the space can be replaced.
    if (auto r = replaced.find(code); r != replaced.end()) rows = r->second;
    text += GlyphText(code, rows) + "\n";
  }
  return text;
}

// Stops at the first step that fails, so the error is the parser's or, when the text parsed, the
// checker's.
bool Check(const std::string& text, std::string& error) {
  std::vector<glyphs::Glyph> drawn;
  return glyphs::ParseGlyphs(text, drawn, error) && glyphs::CheckGlyphs(drawn, error);
}

TEST(GlyphSheet, TheShippedDrawingsPass) {
  std::string text, error;
  ASSERT_TRUE(glyphs::ReadText(CALCUVANE_GLYPH_DRAWINGS, text, error)) << error;
  EXPECT_TRUE(Check(text, error)) << error;
}

// The other tests rely on this: if the plain sheet failed, their refusals would prove nothing
// about the glyphs they replace.
TEST(GlyphSheet, AWellFormedSheetPasses) {
  std::string error;
  EXPECT_TRUE(Check(SmallSheet(), error)) << error;
}

// A glyph that reads as another, even when drawn half a cell off, is refused.
TEST(GlyphSheet, RefusesGlyphsThatCouldMisread) {
  // The dash lights columns 0 to 2 and its twin columns 4 to 6, so a move of four pixels turns one
  // into the other.
  const std::array<std::uint8_t, 8> dash = {0, 0, 0, 0xE0, 0, 0, 0, 0};
  const std::array<std::uint8_t, 8> dashRight = {0, 0, 0, 0x0E, 0, 0, 0, 0};
  const std::array<std::uint8_t, 8> box = {0xFE, 0x82, 0x82, 0x82, 0x82, 0x82, 0xFE, 0};
  // What is left of the box after a move of four pixels to the left: the first four columns fall
  // off, 0xFE becomes 0xE0 and 0x82 becomes 0x20.
  const std::array<std::uint8_t, 8> boxLeftHalf = {0xE0, 0x20, 0x20, 0x20, 0x20, 0x20, 0xE0, 0};
  // Row 7 moved up by four is row 3, where the other bar lies. The cases give both bars to codes 5
  // and 6, since a text glyph may not light its last row.
  const std::array<std::uint8_t, 8> barLow = {0, 0, 0, 0, 0, 0, 0, 0xFF};
  const std::array<std::uint8_t, 8> barHigh = {0, 0, 0, 0xFF, 0, 0, 0, 0};
  const std::array<std::uint8_t, 8> blank{};
  struct Case {
    const char* what;
    std::map<int, std::array<std::uint8_t, 8>> replaced;
    const char* says;
  };
  const Case cases[] = {
      {"two equal glyphs", {{'a', box}, {'b', box}}, "are equal"},
      {"equal to another moved left",
       {{'-', dash}, {'_', dashRight}},
       "glyph 45 (test glyph, line 203) equals glyph 95 (test glyph, line 703) moved 4 pixels left"},
      {"equal to another moved right", {{'-', dashRight}, {'_', dash}}, "moved 4 pixels right"},
      {"equal to another moved up", {{6, barLow}, {5, barHigh}}, "moved 4 pixels up"},
      {"equal to another moved down", {{6, barHigh}, {5, barLow}}, "moved 4 pixels down"},
      {"the cut-off part of a glyph moved left", {{'O', box}, {'o', boxLeftHalf}}, "moved 4 pixels left"},
      {"a frame piece equal to a letter", {{5, box}, {'x', box}}, "are equal"},
      {"a blank glyph other than the space", {{'q', blank}}, "only the space"},
      {"a space that is not blank", {{' ', box}}, "must be blank"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Check(SmallSheet(c.replaced), error)) << c.what;
    // A refusal for another reason fails here, so each case proves its own rule.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

// Text glyphs keep their last row and column blank, so letters never touch
// the row below or the next cell; the bar and frame pieces reach the edges to join.
TEST(GlyphSheet, TextGlyphsLeaveTheirLastRowAndColumnBlank) {
  // Lights the last row but not the last column; the dash below, 0x7F, does the opposite, so each
  // rule is tried alone.
  const std::array<std::uint8_t, 8> stem = {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
  const std::array<std::uint8_t, 8> deepTail = {0, 0, 0x7C, 0xCC, 0x7C, 0x0C, 0x0C, 0x78};
  const std::array<std::uint8_t, 8> wideDash = {0, 0, 0, 0x7F, 0, 0, 0, 0};
  const std::array<std::uint8_t, 8> wideBar = {0, 0, 0, 0xFF, 0xFF, 0, 0, 0};
  struct Case {
    const char* what;
    std::map<int, std::array<std::uint8_t, 8>> replaced;
    const char* says;  // nullptr: the sheet passes
  };
  // The same stem is refused at code 123 and accepted at code 124, so the exemption goes by the
  // code and not by the shape.
  const Case cases[] = {
      {"a descender in the last row", {{'g', deepTail}}, "glyph 103 (test glyph, line 783) lights its last row"},
      {"a dash into the last column", {{'-', wideDash}}, "glyph 45 (test glyph, line 203) lights its last column"},
      {"a text glyph filling its cell", {{'|' - 1, stem}}, "lights its last row"},
      {"the frame edge filling its cell", {{'|', stem}}, nullptr},
      {"the bar piece across its cell", {{5, wideBar}}, nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    // A case without a message has to pass, and one with a message has to fail.
    EXPECT_EQ(Check(SmallSheet(c.replaced), error), c.says == nullptr) << c.what << ": " << error;
    if (c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
  }
}

TEST(GlyphSheet, RefusesAMissingGlyph) {
  std::string text = SmallSheet();
  // Cuts from one header to the next, which takes the glyph's rows and blank line along and leaves
  // the rest well formed.
  const std::size_t start = text.find("@ 124 ");
  text.erase(start, text.find("@ 125 ") - start);
  std::string error;
  EXPECT_FALSE(Check(text, error));
  EXPECT_NE(error.find("glyph 124 is not drawn"), std::string::npos) << error;
}

TEST(GlyphSheet, RefusesMalformedDrawingsNamingTheLine) {
  const std::string row = "........\n";
  std::string sevenRows;
  for (int i = 0; i < 7; ++i) sevenRows += row;
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"stray text", "# fine\nglyph 65\n", "line 2: expected"},
      {"other pixel mark", "@ 65 A\n" + sevenRows + "...x....\n", "line 9: a glyph row"},
      {"row too short", "@ 65 A\n.......\n" + sevenRows, "line 2: a glyph row"},
      {"too few rows", "@ 65 A\n" + sevenRows, "needs 8 rows"},
      {"code beyond the sheet", "@ 160 big\n" + sevenRows + row, "0 to 159"},
      {"code drawn twice", "@ 65 A\n" + sevenRows + row + "@ 65 A again\n" + sevenRows + row,
       "line 10: glyph 65 is already drawn at line 1"},
  };
  for (const Case& c : cases) {
    std::vector<glyphs::Glyph> drawn;
    std::string error;
    // Calls the parser alone, because these texts lack nearly all the required glyphs and the full
    // check would refuse them anyway.
    EXPECT_FALSE(glyphs::ParseGlyphs(c.text, drawn, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

TEST(GlyphSheet, DrawsEachBandInItsOwnColour) {
  std::vector<glyphs::Glyph> drawn;
  std::string error;
  ASSERT_TRUE(glyphs::ParseGlyphs(SmallSheet(), drawn, error)) << error;
  const pcx::Rows sheet = glyphs::BuildSheet(drawn);
  // Three bands of 32 pixel rows, each holding four rows of 40 cells. The reads below index the
  // pixels without a bounds check, so a wrong height ends the test here.
  ASSERT_EQ(sheet.height, 96);
  const std::vector<std::uint8_t> pixels = pcx::UnpackPixels(sheet);
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 320 + x]; };
  // Glyph 'A' (65) sits in cell column 25 of cell row 1: its top row is 65
  // moved one pixel left, lit at pixel columns 0 and 6; so is its row 6.
  for (int band = 0; band < 3; ++band) {
    // Code 65 is 40 + 25, which gives cell row 1 and column 25, so the glyph's corner is at x 200
    // and at y 8, 40 and 72.
    const int x = 25 * 8, y = 8 + 32 * band;
    EXPECT_EQ(at(x, y), band + 1) << band;
    EXPECT_EQ(at(x + 6, y), band + 1) << band;
    EXPECT_EQ(at(x + 1, y), 0) << band;
    EXPECT_EQ(at(x, y + 6), band + 1) << band;
    EXPECT_EQ(at(x + 1, y + 6), 0) << band;
    EXPECT_EQ(at(x + 7, y + 6), 0) << band;
  }
  // Codes with no drawing stay blank, in every band.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(at(x, 32 + y), 0);  // codes 0 to 2 of band 1
}

// A picture holding a glyph where the screen reader looks would read as text.
TEST(GlyphSheet, FindsGlyphsInAPictureWhereTheScreenReaderLooks) {
  std::vector<glyphs::Glyph> drawn;
  std::string error;
  ASSERT_TRUE(glyphs::ParseGlyphs(SmallSheet(), drawn, error)) << error;
  // Seven codes come before the space, so 'A' is at index 33 + 7 = 40; the next line makes sure of
  // it.
  const glyphs::Glyph& a = drawn[65 - 32 + 7];  // the codes run 3..9, then 32..126
  ASSERT_EQ(a.code, 65);
  struct Case {
    const char* what;
    int x, y;
    int ground, ink;
    int found;  // glyphs found: 0 or 1
    int band;
    bool inverse;
  };
  // The places that are found are multiples of four both across and down, while x 14 and y 10 are
  // not. Copied ink 1 or 3 gives band 0 or 2. In the XORed case the ink is 3 ^ 2 = 1 on ground 3,
  // and taking the ground out again gives colour 2, band 1.
  const Case cases[] = {
      {"copied in cyan", 12, 8, 0, 1, 1, 0, false},
      {"copied in white", 40, 20, 0, 3, 1, 2, false},
      {"XORed in magenta onto white", 100, 44, 3, 3 ^ 2, 1, 1, true},
      {"between the reader's columns", 14, 8, 0, 1, 0, 0, false},
      {"between the reader's rows", 12, 10, 0, 1, 0, 0, false},
      {"on a ground that is not blank", 12, 8, 2, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    // 64 rows are enough: the lowest glyph starts at row 44 and ends at row 51.
    std::vector<std::uint8_t> pixels(320 * 64, static_cast<std::uint8_t>(c.ground));
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 8; ++k)
        if (a.rows[r] & (0x80 >> k)) pixels[(c.y + r) * 320 + c.x + k] = static_cast<std::uint8_t>(c.ink);
    const std::vector<glyphs::TextInPicture> found = glyphs::FindText(drawn, pixels);
    // Has to stop the test on a wrong count, since the first entry is read below.
    ASSERT_EQ(static_cast<int>(found.size()), c.found) << c.what;
    if (!c.found) continue;
    EXPECT_EQ(found[0].x, c.x) << c.what;
    EXPECT_EQ(found[0].y, c.y) << c.what;
    EXPECT_EQ(found[0].code, 65) << c.what;
    EXPECT_EQ(found[0].band, c.band) << c.what;
    EXPECT_EQ(found[0].inverse, c.inverse) << c.what;
  }
}

// The teletype font the platform is built with comes from the same drawings.
TEST(GlyphSheet, TheTeletypeFontIsTheShippedDrawings) {
  std::string text, error;
  std::vector<glyphs::Glyph> drawn;
  ASSERT_TRUE(glyphs::ReadText(CALCUVANE_GLYPH_DRAWINGS, text, error)) << error;
  ASSERT_TRUE(glyphs::ParseGlyphs(text, drawn, error)) << error;
  // Starts all zero, so a code without a drawing must be blank in the font too.
  std::array<std::array<std::uint8_t, 8>, 128> expected{};
  // Drawings may have codes up to 159, but the font is compared for 128 codes only.
  for (const glyphs::Glyph& glyph : drawn)
    if (glyph.code < 128) expected[glyph.code] = glyph.rows;
  for (int code = 0; code < 128; ++code)
    for (int r = 0; r < 8; ++r) EXPECT_EQ(platform::romFont[code][r], expected[code][r]) << code << " row " << r;
}

}  // namespace
