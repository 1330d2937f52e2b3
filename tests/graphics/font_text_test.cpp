/*
 * Checks where strings and single glyphs land on the screen and which band of the glyph sheet they
 * come from. The tests draw on a cleared or patterned screen and compare it with the fixture's
 * sheet, whose bytes are never 0, so a nonzero byte on a cleared screen was drawn. Styles 1 to 3
 * pick bands 0 to 2, and -1 XORs band 0 instead of copying it.
 */
#include <cstring>
#include <string>

#include "graphics_fixture.h"

namespace graphics_test {
namespace {

using FontText = GraphicsTest;

// The left edge of the first thing drawn on pixel row y, or -1.
int FirstDrawnX(const std::uint8_t* screen, int y) {
  // Whole bytes are tested, so the answer is a multiple of 4 pixels, as are the edges expected
  // below.
  for (int b = 0; b < 80; ++b)
    if (screen[Offset(4 * b, y)]) return 4 * b;
  return -1;
}

struct Centred {
  float column;
  int length;
  int x;
};

TEST_F(FontText, PutTextCentresOnAFractionalColumn) {
  // The left edge is 8 * column - 4 * length: 23 characters on 21.0 give 168 - 92 = 76.
  const Centred cases[] = {{20.0f, 30, 40}, {21.0f, 23, 76}, {20.0f, 35, 20}, {20.0f, 1, 156}, {20.5f, 2, 156}};
  for (const Centred& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " characters on " << c.column);
    FillScreen(0);
    const std::string text(static_cast<std::size_t>(c.length), 'M');
    gfx::PutText(5, c.column, 3, text.c_str());
    EXPECT_EQ(FirstDrawnX(Screen(), 40), c.x);
    EXPECT_TRUE(CellHolds(c.x, 40, 'M', 2));
  }
}

TEST_F(FontText, EmptyStringDrawsNothing) {
  FillScreen(0);
  gfx::PutText(5, 20.0f, 3, "");
  gfx::PutTextAt(5, 3, -2, "");
  EXPECT_EQ(ScreenCopy(), std::vector<std::uint8_t>(gfx::kPageBytes, 0));
}

TEST_F(FontText, LongStringContinuesAtColumnZeroOfTheNextRow) {
  FillScreen(0);
  std::string text(40, 'a');
  text += 'Z';
  // The 40 letters fill columns 0 to 39 of row 3, so Z wraps to x 0 of row 4, which is y 32.
  gfx::PutTextAt(3, 0, 1, text.c_str());
  EXPECT_TRUE(CellHolds(312, 24, 'a', 0));
  EXPECT_TRUE(CellHolds(0, 32, 'Z', 0));
  EXPECT_EQ(ScreenByte(8, 32), 0);
}

TEST_F(FontText, PositionsOfTheThreeStringRoutines) {
  FillScreen(0);
  gfx::PutTextAt(2, 7, 2, "Q");
  EXPECT_TRUE(CellHolds(56, 16, 'Q', 1));
  // Row 10 plus 12 pixels gives y 92, and column 3.5 gives x 28.
  gfx::PutTextAtPixel(10, 12, 3.5f, 3, "R");
  EXPECT_TRUE(CellHolds(28, 92, 'R', 2));
}

TEST_F(FontText, NegativeStyleXorsAndTwiceRestores) {
  PatternScreen();
  const auto before = ScreenCopy();
  const std::uint8_t under = ScreenByte(80, 64);
  gfx::PutTextAt(8, 10, -1, "W");
  EXPECT_EQ(ScreenByte(80, 64), static_cast<std::uint8_t>(GlyphByte('W', 0, 0, 0) ^ under));
  gfx::PutTextAt(8, 10, -1, "W");
  EXPECT_EQ(ScreenCopy(), before);
}

// Codes beyond the 160 cells of a band, and styles that name no band, draw nothing.
TEST_F(FontText, GlyphsBeyondTheSheetDrawNothing) {
  FillScreen(0);
  gfx::PutGlyph(160, 0, 0, 0);
  gfx::PutGlyph(255, 8, 0, 2);
  gfx::XorGlyph(200, 16, 0, 1);
  gfx::PutGlyph('A', 24, 0, 3);
  gfx::PutGlyph('A', 32, 0, -1);
  gfx::PutTextAt(4, 0, 0, "AB");
  gfx::PutTextAt(4, 0, 4, "AB");
  gfx::PutTextAt(6, 0, 3, "\xA0\xFF");
  EXPECT_EQ(ScreenCopy(), std::vector<std::uint8_t>(gfx::kPageBytes, 0));
  // Code 159 in band 2 is the sheet's last cell, so the limits must still let it through.
  gfx::PutGlyph(159, 0, 0, 2);
  EXPECT_TRUE(CellHolds(0, 0, 159, 2));
}

TEST_F(FontText, GlyphCodesAddressTheirCellInEachBand) {
  for (int band = 0; band < 3; ++band)
    for (int code : {3, 5, 9, 39, 40, 124, 126}) {
      FillScreen(0);
      gfx::PutGlyph(static_cast<std::uint8_t>(code), 100, 60, band);
      EXPECT_TRUE(CellHolds(100, 60, code, band)) << code << " band " << band;
    }
}

}  // namespace
}  // namespace graphics_test
