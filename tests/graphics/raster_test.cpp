/*
 * Checks the pixel-level routines: boxes, single pixels, lines, the text cursor, page and
 * rectangle copies, and the dissolve. Each test sets the screen or a page to a known fill or
 * pattern, calls the routine and reads back pixels or bytes, looking beside the drawn area as well
 * as in it where strays matter. A byte holds 4 pixels, and even and odd rows lie in separate
 * banks, which explains many of the expected values. The last test mostly asserts nothing itself
 * and relies on the sanitizer build to notice stray accesses.
 */
#include <set>
#include <utility>

#include "graphics_fixture.h"
#include "input/input.h"

namespace graphics_test {
namespace {

using Raster = GraphicsTest;

// Exactly the pixels x to x + 4 * widthBytes - 1 of each row change, for every phase.
TEST_F(Raster, BoxesChangeExactlyTheirSpanAtEveryPhase) {
  for (int fill = 0; fill < 2; ++fill) {
    // The four values of x put the left edge on each of the 4 pixels of a byte; only x = 40 needs
    // no partial edge bytes.
    for (int x = 40; x < 44; ++x) {
      SCOPED_TRACE(testing::Message() << (fill ? "FillBox" : "ClearBox") << " x=" << x);
      FillScreen(fill ? 0x00 : 0xFF);
      if (fill)
        gfx::FillBox(3, 5, static_cast<std::int16_t>(x), 21);
      else
        gfx::ClearBox(3, 5, static_cast<std::int16_t>(x), 21);
      for (int y = 19; y < 28; ++y)
        for (int px = 30; px < 64; ++px) {
          // The box is 3 bytes, or 12 pixels, wide and 5 rows high, and the scan goes beyond it on
          // all sides to catch spill.
          const bool inside = y >= 21 && y < 26 && px >= x && px < x + 12;
          // Filling expects 3 inside and 0 outside, clearing the reverse, so one comparison serves
          // both.
          const int want = (inside == bool(fill)) ? 3 : 0;
          ASSERT_EQ(Pixel(px, y), want) << "pixel " << px << "," << y;
        }
    }
  }
}

TEST_F(Raster, BoxAtPhaseTwoTouchesHalvesOfItsEdgeBytes) {
  FillScreen(0xFF);
  // The box covers pixels 10 to 21. Byte 8 holds pixels 8 to 11 and keeps its first two, and byte
  // 20 loses only its first two, so a width of 3 bytes touches 4.
  gfx::ClearBox(3, 1, 10, 10);
  EXPECT_EQ(ScreenByte(8, 10), 0xF0);
  EXPECT_EQ(ScreenByte(12, 10), 0x00);
  EXPECT_EQ(ScreenByte(16, 10), 0x00);
  EXPECT_EQ(ScreenByte(20, 10), 0x0F);
  EXPECT_EQ(ScreenByte(24, 10), 0xFF);
}

// A span past byte column 79 goes on at the start of the next row of its bank.
TEST_F(Raster, SpanPastTheRowEndContinuesInTheNextRowOfTheBank) {
  // Of the 16 pixels, 8 fit at 312 to 319; the other 8 land on row 2, not row 1, because the even
  // bank holds rows 0, 2, 4 and so on.
  gfx::FillBox(4, 1, 312, 0);
  EXPECT_EQ(Pixel(319, 0), 3);
  EXPECT_EQ(Pixel(0, 2), 3);
  EXPECT_EQ(Pixel(7, 2), 3);
  EXPECT_EQ(Pixel(8, 2), 0);
  EXPECT_EQ(Pixel(0, 1), 0);
}

TEST_F(Raster, PutPixelSetsOnePixelToColourModFour) {
  FillScreen(0x00);
  // Colour 6 mod 4 is 2. Pixel 5 is the second in its byte, so the 2 sits in bits 5 and 4, giving
  // 20h.
  gfx::PutPixel(5, 7, 6);
  EXPECT_EQ(Pixel(5, 7), 2);
  EXPECT_EQ(ScreenByte(4, 7), 0x20);
  gfx::PutPixel(5, 7, 0);
  EXPECT_EQ(ScreenByte(4, 7), 0x00);
}

struct LineCase {
  int x1, y1, x2, y2;
  std::set<std::pair<int, int>> pixels;
};

TEST_F(Raster, LinesTakeTheMinorStepBeforeEachPixel) {
  // In the last case y moves 2 over 4 steps of x, so it steps at every second pixel: rows 10, 11,
  // 11, 12, 12. On a diagonal it steps before the first pixel too, so 0,0 to 3,3 draws 0,1 to 3,4.
  const LineCase cases[] = {
      {0, 0, 3, 3, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {10, 20, 17, 20, {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {15, 20}, {16, 20}, {17, 20}}},
      {5, 5, 5, 8, {{5, 5}, {5, 6}, {5, 7}, {5, 8}}},
      {9, 9, 9, 9, {{9, 9}}},
      {3, 0, 0, 3, {{3, 1}, {2, 2}, {1, 3}, {0, 4}}},
      {0, 10, 4, 12, {{0, 10}, {1, 11}, {2, 11}, {3, 12}, {4, 12}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    FillScreen(0x00);
    gfx::DrawLine(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), static_cast<std::int16_t>(c.x2),
                  static_cast<std::int16_t>(c.y2), 3);
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        if (Pixel(x, y)) drawn.insert({x, y});
    EXPECT_EQ(drawn, c.pixels);
  }
}

TEST_F(Raster, CursorIsABarOfEightByTwoThatShowAndHideDraw) {
  FillScreen(0x00);
  input::ShowCursor(16, 50);
  EXPECT_EQ(input::cursorY, 48);
  EXPECT_EQ(input::cursorBlinking, 1);
  EXPECT_EQ(input::tickCountdown, 5);
  for (int x = 16; x < 24; ++x) {
    EXPECT_EQ(Pixel(x, 48), 1);
    EXPECT_EQ(Pixel(x, 49), 1);
  }
  EXPECT_EQ(Pixel(24, 48), 0);
  EXPECT_EQ(Pixel(16, 50), 0);
  input::HideCursor(0);
  EXPECT_EQ(input::cursorBlinking, 0);
  EXPECT_EQ(ScreenCopy(), std::vector<std::uint8_t>(gfx::kPageBytes, 0));
}

TEST_F(Raster, CopyPageAndCopyRectMoveBytesExactly) {
  PatternScreen();
  gfx::CopyPage(0, 2);
  for (int y = 0; y < 200; ++y)
    for (int b = 0; b < 80; ++b) ASSERT_EQ(gfx::pages[2][Offset(4 * b, y)], ScreenByte(4 * b, y));
  // The title strip's replacement: rows 90 to 119 over rows 54 to 83, 78 bytes wide.
  const std::vector<std::uint8_t> before(gfx::pages[2], gfx::pages[2] + gfx::kPageBytes);
  // Source and destination rows do not overlap, so the copying order cannot matter; the snapshot
  // supplies the expected bytes, including columns 78 and 79, which must stay.
  gfx::CopyRect(2, 0, 90, 2, 0, 54, 78, 30);
  for (int i = 0; i < 30; ++i) {
    for (int b = 0; b < 78; ++b) ASSERT_EQ(gfx::pages[2][Offset(4 * b, 54 + i)], before[Offset(4 * b, 90 + i)]);
    for (int b = 78; b < 80; ++b) ASSERT_EQ(gfx::pages[2][Offset(4 * b, 54 + i)], before[Offset(4 * b, 54 + i)]);
  }
}

TEST_F(Raster, PagesWithoutABufferDoNothing) {
  PatternScreen();
  const auto before = ScreenCopy();
  // Pages with no buffer are tried as the source, and page 200 as the destination of a CopyRect.
  gfx::CopyPage(4, 0);
  gfx::CopyPage(9, 0);
  gfx::CopyRect(4, 0, 0, 0, 0, 0, 80, 200);
  gfx::CopyRect(0, 0, 0, 200, 0, 0, 80, 200);
  gfx::DissolveToScreen(4);
  gfx::DissolveToScreen(250);
  EXPECT_EQ(ScreenCopy(), before);
}

TEST_F(Raster, DissolveOfTheScreenItselfChangesNothing) {
  PatternScreen();
  const auto before = ScreenCopy();
  // The order is built before the dissolve that uses it, for the 8000 picture bytes of a bank.
  gfx::BuildDissolveOrder(8000);
  gfx::DissolveToScreen(0);
  EXPECT_EQ(ScreenCopy(), before);
}

TEST_F(Raster, DissolveLeavesTheScreenEqualToThePage) {
  for (int i = 0; i < gfx::kPageBytes; ++i) gfx::pages[1][i] = static_cast<std::uint8_t>(i * 7 + 3);
  FillScreen(0x00);
  gfx::BuildDissolveOrder(8000);
  gfx::DissolveToScreen(1);
  // Only the bytes that Offset can reach are compared; the 192-byte gap after each bank is left
  // out.
  for (int y = 0; y < 200; ++y)
    for (int b = 0; b < 80; ++b) ASSERT_EQ(ScreenByte(4 * b, y), gfx::pages[1][Offset(4 * b, y)]) << y << " " << b;
}

// Whatever the coordinates, nothing outside the page is touched (the
// sanitizer build sees any stray access); inside it the arithmetic stays.
TEST_F(Raster, HostileCoordinatesStayInsideThePage) {
  const std::int16_t extremes[] = {-32768, -1, 0, 319, 320, 32767};
  for (std::int16_t x : extremes) {
    for (int y : {0, 199, 255}) {
      gfx::FillBox(255, 65535, x, static_cast<std::uint8_t>(y));
      gfx::ClearBox(255, 65535, x, static_cast<std::uint8_t>(y));
      gfx::PutPixel(x, static_cast<std::int16_t>(y), 3);
      // This gives rows -1, -200 and -256, since the unsigned row parameters elsewhere cannot be
      // negative.
      gfx::PutPixel(x, static_cast<std::int16_t>(-y - 1), 3);
      gfx::PutShape(gfx::fontSlot, x, static_cast<std::uint8_t>(y));
      gfx::XorShapeCell(gfx::fontSlot, x, 255, 255, 255, x, static_cast<std::uint8_t>(y));
      gfx::CopyRect(1, 65535, static_cast<std::uint8_t>(y), 2, static_cast<std::uint16_t>(x), 255, 255, 255);
    }
  }
  gfx::DrawLine(-32768, -32768, 32767, 32767, 3);
  gfx::DrawLine(32767, -5, -32768, 300, 3);
  gfx::DrawCursor(-4, -1, 1);
  for (float column : {1e30f, -1e30f, 5000.0f, -0.4f}) {
    gfx::PutText(255, column, -3, "far");
    gfx::PutTextAtPixel(255, 255, column, 1, "far");
    // Rows 20 to 30 run past the screen's last text row, 24, and closing at once sends the restore
    // through the same extreme position.
    gfx::CloseWindow(gfx::OpenPromptBox(20, 30, column, 200, 257, 1));
  }
  const int slot = gfx::LOAD_SHAPE(1, -32768, 255, 255, 600);
  // The slot must record the 600 rows asked for, though a page has only 200 and 600 does not fit
  // in a byte.
  EXPECT_EQ(gfx::shapeTable[slot].rows, 600);
}

}  // namespace
}  // namespace graphics_test
