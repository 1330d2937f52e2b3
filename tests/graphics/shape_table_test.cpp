/*
 * Cuts rectangles of the screen into numbered slots, draws them back whole or one cell at a time,
 * and frees them again. A slot number from LOAD_SHAPE is the handle the drawing and freeing calls
 * take, and the tests judge them by comparing bytes of screen memory and of the shape table.
 */
#include <string>

#include "graphics_fixture.h"
#include "platform/machine.h"

namespace graphics_test {
namespace {

using ShapeTable = GraphicsTest;

TEST_F(ShapeTable, SlotsAreHandedOutLowestFreeFirst) {
  // Slot 0 holds the sheet.
  const int a = gfx::LOAD_SHAPE(0, 0, 0, 2, 2);
  const int b = gfx::LOAD_SHAPE(0, 0, 0, 2, 2);
  const int c = gfx::LOAD_SHAPE(0, 0, 0, 2, 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  gfx::FreeShape(b);
  EXPECT_EQ(gfx::shapeTable[b].data, nullptr);
  // Freeing clears the data pointer but leaves the size behind, so only a null pointer marks a
  // slot as free.
  EXPECT_EQ(gfx::shapeTable[b].rows, 2);
  EXPECT_EQ(gfx::LOAD_SHAPE(0, 0, 0, 1, 1), b);
  gfx::FreeShape(b);
  gfx::FreeShape(b);  // twice is harmless
  gfx::FreeShape(-1);
  gfx::FreeShape(gfx::kShapeSlots);
}

TEST_F(ShapeTable, CutAndPutBackTheSameRectangle) {
  PatternScreen();
  const auto before = ScreenCopy();
  // Four pixels share a byte, so the cut starts at x 40 and the shape must be put back there, not
  // at 41.
  const int slot = gfx::LOAD_SHAPE(0, 41, 33, 5, 7);  // x 41 is byte column 10
  EXPECT_EQ(gfx::shapeTable[slot].bytesPerRow, 5);
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(gfx::shapeTable[slot].data[i * 5 + j], before[Offset(40 + 4 * j, 33 + i)]);
  // The area is wiped first, so the final match can only come from PutShape.
  gfx::ClearBox(5, 7, 40, 33);
  gfx::PutShape(slot, 40, 33);
  EXPECT_EQ(ScreenCopy(), before);
}

// A cell that reaches beyond its shape's block is cut at the block.
TEST_F(ShapeTable, CellBeyondTheBlockIsCut) {
  PatternScreen();
  const int slot = gfx::LOAD_SHAPE(0, 0, 0, 2, 2);
  const std::uint8_t last0 = gfx::shapeTable[slot].data[2];
  const std::uint8_t last1 = gfx::shapeTable[slot].data[3];
  FillScreen(0);
  // The cell asks for 4 rows of 4 bytes from row 1, but a 2 by 2 shape has only 2 bytes left
  // there. They land at x 80 and 84; x 88 and the next row stay 0.
  gfx::PutShapeCell(slot, 0, 1, 4, 4, 80, 100);
  EXPECT_EQ(ScreenByte(80, 100), last0);
  EXPECT_EQ(ScreenByte(84, 100), last1);
  EXPECT_EQ(ScreenByte(88, 100), 0);
  EXPECT_EQ(ScreenByte(80, 101), 0);
  // A row past the block, a slot number past the table and a freed slot all draw nothing.
  gfx::PutShapeCell(slot, 0, 200, 2, 8, 0, 0);
  gfx::PutShapeCell(gfx::kShapeSlots + 3, 0, 0, 2, 8, 0, 0);
  gfx::FreeShape(slot);
  gfx::PutShape(slot, 0, 0);
  EXPECT_EQ(ScreenByte(0, 0), 0);
}

TEST_F(ShapeTable, XorCellTwiceLeavesTheScreenUnchanged) {
  PatternScreen();
  const auto before = ScreenCopy();
  gfx::XorShapeCell(gfx::fontSlot, 16, 40, 6, 20, 101, 77);
  // Without this check, a call that drew nothing would pass the test.
  EXPECT_NE(ScreenCopy(), before);
  gfx::XorShapeCell(gfx::fontSlot, 16, 40, 6, 20, 101, 77);
  EXPECT_EQ(ScreenCopy(), before);
}

TEST_F(ShapeTable, FullTableEndsTheProgramWithItsMessage) {
  const int status = machine.Run([] {
    // The loop has no exit of its own: the run ends when LOAD_SHAPE finds no free slot.
    for (;;) gfx::LOAD_SHAPE(0, 0, 0, 1, 1);
  });
  EXPECT_EQ(status, 1);
  EXPECT_NE(machine.Front().Console().find("ERROR: NO MORE ROOM IN SHP TBLS!\n"), std::string::npos);
  for (int slot = 0; slot < gfx::kShapeSlots; ++slot) ASSERT_NE(gfx::shapeTable[slot].data, nullptr);
}

}  // namespace
}  // namespace graphics_test
