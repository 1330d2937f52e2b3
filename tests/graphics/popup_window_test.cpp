/*
 * Checks the boxes laid over the screen: the area they cover, their frame and fill, and that
 * closing one puts back what it covered. OpenWindow and OpenPromptBox keep the covered pixels in a
 * shape slot until CloseWindow, while DrawBox keeps nothing. Rows and columns count cells of 8
 * pixels, both ends included. Slot 0 already holds the fixture's glyph sheet, so the checks for
 * empty slots begin at 1.
 */
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

using PopupWindows = GraphicsTest;

TEST_F(PopupWindows, WindowSavesItsAreaAndFramesIt) {
  FillScreen(0xFF);
  gfx::PopupWindow* window = gfx::OpenWindow(14, 1, 24, 38, 1);
  const gfx::ShapeSlot& saved = gfx::shapeTable[window->slot];
  // Columns 1 to 38 are 38 cells of 2 bytes, and rows 14 to 24 are 11 cells of 8 lines.
  EXPECT_EQ(saved.bytesPerRow, 76);
  EXPECT_EQ(saved.rows, 88);
  EXPECT_EQ(window->left, 8);
  EXPECT_EQ(window->top, 112);
  // The right value is the left edge of the last column, 8 * 38, while bottom is the last pixel
  // line, 8 * 24 + 7.
  EXPECT_EQ(window->right, 304);
  EXPECT_EQ(window->bottom, 199);
  EXPECT_TRUE(CellHolds(8, 112, 8, 0));
  EXPECT_TRUE(CellHolds(16, 112, 5, 0));
  EXPECT_TRUE(CellHolds(304, 112, 9, 0));
  EXPECT_TRUE(CellHolds(8, 120, 124, 0));
  EXPECT_TRUE(CellHolds(304, 184, 124, 0));
  EXPECT_TRUE(CellHolds(8, 192, 6, 0));
  EXPECT_TRUE(CellHolds(296, 192, 5, 0));
  EXPECT_TRUE(CellHolds(304, 192, 7, 0));
  EXPECT_EQ(ScreenByte(16, 120), 0);
  EXPECT_EQ(Pixel(7, 150), 3);
  EXPECT_EQ(Pixel(312, 150), 3);
  EXPECT_EQ(Pixel(100, 111), 3);
  gfx::CloseWindow(window);
}

TEST_F(PopupWindows, FilledStyleFillsAndXorsTheFrameOntoColourThree) {
  FillScreen(0x00);
  // 257 is style 1 plus 256: the box is filled with colour 3 and the band 0 frame is XORed onto
  // it, so its cells hold the glyph bytes XORed with FFh.
  gfx::PopupWindow* window = gfx::OpenWindow(18, 8, 22, 32, 257);
  EXPECT_EQ(ScreenByte(100, 160), 0xFF);
  EXPECT_TRUE(CellHolds(64, 144, 8, 0, 0xFF, true));
  EXPECT_TRUE(CellHolds(256, 176, 7, 0, 0xFF, true));
  gfx::CloseWindow(window);
  EXPECT_EQ(ScreenCopy(), std::vector<std::uint8_t>(gfx::kPageBytes, 0));
}

struct PromptBoxCase {
  int top, bottom;
  float centre;
  int length, style, framed;
  int left, right;  // pixel columns covered, inclusive
};

TEST_F(PopupWindows, PromptBoxStartsWherePutTextStartsItsString) {
  // The text starts at 8 * centre - 4 * length, and a frame adds a cell on each side: 15
  // characters on 20 start at 100, so the framed box covers 92 to 227.
  const PromptBoxCase cases[] = {
      {24, 24, 20.0f, 35, 2, 0, 20, 299},
      {22, 24, 20.0f, 15, 3, 1, 92, 227},
      {24, 24, 20.0f, 4, 1, 0, 144, 175},
  };
  for (const PromptBoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " framed " << c.framed);
    FillScreen(0xFF);
    gfx::PopupWindow* window =
        gfx::OpenPromptBox(c.top, c.bottom, c.centre, c.length, static_cast<std::int16_t>(c.style), c.framed);
    EXPECT_EQ(window->left, c.left);
    const int bandRow = 8 * c.top + 4;  // the middle of the top row, where the top edge lies
    EXPECT_EQ(Pixel(c.left - 1, bandRow), 3);
    EXPECT_EQ(Pixel(c.right + 1, bandRow), 3);
    if (c.framed) {
      EXPECT_TRUE(CellHolds(c.left, 8 * c.top, 8, c.style - 1));
      EXPECT_TRUE(CellHolds(c.right - 7, 8 * c.top, 9, c.style - 1));
      EXPECT_TRUE(CellHolds(c.right - 7, 8 * c.bottom, 7, c.style - 1));
    } else {
      for (int x = c.left; x <= c.right; ++x)
        for (int y = 8 * c.top; y < 8 * c.bottom + 8; ++y) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
    }
    gfx::CloseWindow(window);
  }
}

TEST_F(PopupWindows, OpeningAndClosingLeavesTheScreenAsItWas) {
  PatternScreen();
  const auto before = ScreenCopy();
  gfx::PopupWindow* outer = gfx::OpenWindow(2, 3, 20, 30, 258);
  gfx::PutText(10, 15.0f, -2, "inside");
  // The framed box starts at 140 - 48 - 8 = 84, half a cell off the 8-pixel grid, so saving and
  // restoring must work there too.
  gfx::PopupWindow* inner = gfx::OpenPromptBox(22, 24, 17.5f, 12, 1, 1);
  gfx::CloseWindow(inner);
  gfx::CloseWindow(outer);
  EXPECT_EQ(ScreenCopy(), before);
  for (int slot = 1; slot < gfx::kShapeSlots; ++slot) EXPECT_EQ(gfx::shapeTable[slot].data, nullptr);
}

TEST_F(PopupWindows, WindowsStillOpenAtTheEndAreGivenBack) {
  // A program may end from inside a prompt (the pupil closes the window):
  // the exit handler gives back what the open windows hold, and a closed
  // window is not given back twice. The sanitizer build's leak check holds
  // the first half to account.
  gfx::PopupWindow* closed = gfx::OpenWindow(2, 2, 5, 10, 1);
  gfx::OpenWindow(14, 1, 24, 38, 1);
  gfx::OpenPromptBox(24, 24, 20, 35, 2, 0);
  gfx::CloseWindow(closed);
  gfx::FreeAllWindows();
  gfx::FreeAllShapes();
  // An empty table hands out slot 0 first, so this also shows that the glyph sheet's slot was
  // given back.
  EXPECT_EQ(gfx::LOAD_SHAPE(1, 0, 0, 1, 1), 0);
}

TEST_F(PopupWindows, DrawBoxAlwaysClearsAndSavesNothing) {
  FillScreen(0xFF);
  // The style that makes OpenWindow fill with colour 3 leaves this box at colour 0, with its frame
  // copied plain.
  gfx::DrawBox(12, 1, 24, 38, 257);
  EXPECT_EQ(ScreenByte(100, 150), 0x00);
  EXPECT_TRUE(CellHolds(8, 96, 8, 0));
  EXPECT_TRUE(CellHolds(304, 192, 7, 0));
  EXPECT_EQ(gfx::shapeTable[1].data, nullptr);
}

}  // namespace
}  // namespace graphics_test
