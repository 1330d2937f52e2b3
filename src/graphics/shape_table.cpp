// The shape table: rectangles cut from pages, drawn back onto the screen.
#include <cstddef>
#include <new>

#include "graphics/graphics.h"
#include "graphics/page_access.h"

namespace gfx {

namespace detail {
// The blocks are freed first; overwriting the slots before that would lose the only pointers to
// them. The second pass also clears the sizes, which FreeShape leaves.
void ResetShapes() {
  FreeAllShapes();
  for (ShapeSlot& slot : shapeTable) slot = ShapeSlot{nullptr, 0, 0};
}
}  // namespace detail

// Copies a rectangle of a page into the first slot without data and returns the slot's index,
// which the caller keeps for drawing and for FreeShape. The width is in bytes, x in pixels.
int LOAD_SHAPE(std::uint8_t page, std::int16_t x, std::uint8_t y, std::uint8_t widthBytes, std::uint16_t height) {
  int slot = 0;
  while (slot < kShapeSlots && shapeTable[slot].data) ++slot;
  if (slot == kShapeSlots) {
    detail::FatalStop("ERROR: NO MORE ROOM IN SHP TBLS!\n");
  }
  const std::size_t bytes = std::size_t{widthBytes} * height;
  // The block starts zeroed. The two bytes past height * widthBytes are never drawn, since
  // DrawCell stops at rows * bytesPerRow.
  auto* data = new (std::nothrow) std::uint8_t[bytes + 2]();
  if (!data) {
    detail::FatalStop("Error: LOAD_SHAPE ( farmalloc returned NULL )\n");
  }
  shapeTable[slot] = ShapeSlot{data, height, widthBytes};
  const std::uint8_t* src = detail::PageBuffer(page);
  const long column = detail::ByteColumn(x);
  std::uint8_t* out = data;
  // Counted in long because y + height can pass 255, where a byte would wrap.
  for (long r = y; r < long{y} + height; ++r) {
    // Each row's start is looked up anew, as rows that follow each other on the screen do not in
    // the page; in the block they lie end to end.
    const long start = detail::RowStart(r) + column;
    for (int j = 0; j < widthBytes; ++j) *out++ = detail::Fetch(src, start + j);
  }
  return slot;
}

// An index out of range is ignored, and so is a second call for the same slot, since the pointer
// is null by then. The slot is at once free for LOAD_SHAPE to reuse, so an old index may come to
// name another shape.
void FreeShape(int slot) {
  if (slot < 0 || slot >= kShapeSlots) return;
  delete[] shapeTable[slot].data;
  shapeTable[slot].data = nullptr;
}

void FreeAllShapes() {
  for (int slot = 0; slot < kShapeSlots; ++slot) FreeShape(slot);
}

namespace {

// The one check that a slot can be drawn: null for an index out of range or a slot without data.
const ShapeSlot* Shape(int slot) {
  if (slot < 0 || slot >= kShapeSlots || !shapeTable[slot].data) return nullptr;
  return &shapeTable[slot];
}

// Rows of a shape onto the screen, copied or XORed; source bytes beyond the
// block are not drawn.
void DrawCell(int slot, std::int16_t srcX, std::uint8_t srcY, long widthBytes, long height, std::int16_t dstX,
              std::uint8_t dstY, bool xorForm) {
  const ShapeSlot* shape = Shape(slot);
  std::uint8_t* screen = detail::PageBuffer(0);
  if (!shape || !screen) return;
  const long blockBytes = long{shape->rows} * shape->bytesPerRow;
  const long dstColumn = detail::ByteColumn(dstX);
  // Offset of the first source byte: row 8 of a block 12 bytes wide starts at 96, plus the byte
  // column of srcX.
  long from = long{srcY} * shape->bytesPerRow + detail::ByteColumn(srcX);
  for (long i = 0; i < height; ++i, from += shape->bytesPerRow) {
    const long to = detail::RowStart(dstY + i) + dstColumn;
    for (long j = 0; j < widthBytes; ++j) {
      const long s = from + j;
      // Bytes off the page are skipped one by one, so a shape that is partly outside still shows
      // the rest of itself.
      if (s < 0 || s >= blockBytes || !detail::OnPage(to + j)) continue;
      const std::uint8_t value = shape->data[s];
      // XOR with the same cell at the same place a second time brings the old screen back.
      screen[to + j] = xorForm ? static_cast<std::uint8_t>(screen[to + j] ^ value) : value;
    }
  }
}

}  // namespace

// Draws the whole block in its saved size. The test comes first because that size is read through
// the pointer.
void PutShape(int slot, std::int16_t x, std::uint8_t y) {
  const ShapeSlot* shape = Shape(slot);
  if (shape) DrawCell(slot, 0, 0, shape->bytesPerRow, shape->rows, x, y, false);
}

void PutShapeCell(int slot, std::int16_t srcX, std::uint8_t srcY, std::uint8_t widthBytes, std::uint8_t height,
                  std::int16_t dstX, std::uint8_t dstY) {
  DrawCell(slot, srcX, srcY, widthBytes, height, dstX, dstY, false);
}

void XorShapeCell(int slot, std::int16_t srcX, std::uint8_t srcY, std::uint8_t widthBytes, std::uint8_t height,
                  std::int16_t dstX, std::uint8_t dstY) {
  DrawCell(slot, srcX, srcY, widthBytes, height, dstX, dstY, true);
}

}  // namespace gfx
