// Pop-up windows that save the screen under them, and plain framed boxes.
#include <new>

#include "graphics/graphics.h"
#include "graphics/page_access.h"

namespace gfx {
namespace {

// Glyph codes that DrawFrame passes to XorGlyph: four corners, the top and bottom edges, and the
// sides.
constexpr std::uint8_t kTopLeft = 8, kTopRight = 9, kBottomLeft = 6, kBottomRight = 7, kEdge = 5, kSide = 124;

// Another name for the array in the shared state, not a copy. A null entry is free; any other
// entry owns its record until CloseWindow or FreeAllWindows deletes it.
PopupWindow* (&openWindows)[kShapeSlots] = state.openWindows;

// Takes the first free entry. When the table is full, the record is deleted before the stop, since
// no entry owns it.
void Register(PopupWindow* window) {
  for (PopupWindow*& entry : openWindows) {
    if (!entry) {
      entry = window;
      return;
    }
  }
  delete window;
  detail::FatalStop("ERROR: NO MORE ROOM IN SHP TBLS!\n");
}

// Must run before the record is deleted; a stale entry would make FreeAllWindows delete it a
// second time.
void Unregister(PopupWindow* window) {
  for (PopupWindow*& entry : openWindows)
    if (entry == window) entry = nullptr;
}

PopupWindow* NewRecord() {
  auto* window = new (std::nothrow) PopupWindow{};
  if (!window) {
    detail::FatalStop("Error: OpenWindow ( out of memory )\n");
  }
  Register(window);
  return window;
}

// Saves the area, then clears it, or fills it when the style's high byte is set.
void PrepareArea(PopupWindow* window, int widthBytes) {
  // Both pixel rows are inclusive: top 16 and bottom 39 make 24 rows, three text rows.
  const int height = window->bottom - window->top + 1;
  // The save has to come before the clear or fill, or CloseWindow would put back the blank box
  // instead of what was under it.
  window->slot =
      static_cast<std::int16_t>(LOAD_SHAPE(0, window->left, static_cast<std::uint8_t>(window->top),
                                           static_cast<std::uint8_t>(widthBytes), static_cast<std::uint16_t>(height)));
  const auto w = static_cast<std::uint8_t>(widthBytes);
  const auto h = static_cast<std::uint16_t>(height);
  const auto y = static_cast<std::uint8_t>(window->top);
  // A style of 0x0102 fills the area and leaves 2 as the frame's style; 0x0002 clears it.
  if ((window->style >> 8) == 0)
    ClearBox(w, h, window->left, y);
  else
    FillBox(w, h, window->left, y);
}

}  // namespace

// Takes text cells, both ends included. Top 2, left 5, bottom 4, right 10 become pixels 16, 40, 39
// and 80, with 12 bytes a row. Here right is the left edge of the last cell, while bottom is the
// last pixel row.
PopupWindow* OpenWindow(int top, int left, int bottom, int right, std::int16_t style) {
  PopupWindow* window = NewRecord();
  window->left = static_cast<std::int16_t>(8 * left);
  window->top = static_cast<std::int16_t>(8 * top);
  window->right = static_cast<std::int16_t>(8 * right);
  window->bottom = static_cast<std::int16_t>(8 * bottom + 7);
  window->style = style;
  PrepareArea(window, (right - left + 1) * 2);
  DrawFrame(window->left, window->top, window->right, window->bottom, static_cast<std::int16_t>(style & 0xFF));
  return window;
}

// Centres the box on a column, with half a cell more on each side for an odd length. Centre 20,
// length 11 and a frame give 13 cells: left 14 * 8 - 4 = 108, right 26 * 8 + 4 = 212, which is 104
// pixels or 26 bytes.
PopupWindow* OpenPromptBox(int top, int bottom, float centreColumn, int textLength, std::int16_t style, int framed) {
  if (framed) textLength += 2;
  const int half = textLength / 2;
  const int odd = textLength % 2;
  PopupWindow* window = NewRecord();
  window->left = static_cast<std::int16_t>(detail::TruncatePixel((centreColumn - half) * 8.0f) - 4 * odd);
  window->right = static_cast<std::int16_t>(detail::TruncatePixel((centreColumn + half) * 8.0f) + 4 * odd);
  window->top = static_cast<std::int16_t>(8 * top);
  window->bottom = static_cast<std::int16_t>(8 * bottom + 7);
  window->style = style;
  PrepareArea(window, textLength * 2);
  // Here right is one past the last pixel, unlike in OpenWindow, so the last cell starts 8 pixels
  // before it: 204 for a right of 212.
  if (framed)
    DrawFrame(window->left, window->top, static_cast<std::int16_t>(window->right - 8), window->bottom,
              static_cast<std::int16_t>(style & 0xFF));
  return window;
}

// The shape is drawn before it is freed, as PutShape draws nothing from an empty slot. Overlapping
// windows must be closed newest first, because each saved area holds the screen as it was when its
// window opened.
void CloseWindow(PopupWindow* window) {
  if (!window) return;
  PutShape(window->slot, window->left, static_cast<std::uint8_t>(window->top));
  FreeShape(window->slot);
  Unregister(window);
  delete window;
}

// Deletes the records without redrawing what was under them. Pointers that callers still hold must
// not be used or closed afterwards.
void FreeAllWindows() {
  for (PopupWindow*& entry : openWindows) {
    delete entry;
    entry = nullptr;
  }
}

// The frame takes the colour style of the low byte, as a window's does.
void DrawBox(int top, int left, int bottom, int right, std::int16_t style) {
  // Nothing is saved, so there is no record to close and the area's old content is lost. The
  // style's high byte has no effect here.
  ClearBox(static_cast<std::uint8_t>((right - left + 1) * 2), static_cast<std::uint16_t>((bottom - top + 1) * 8),
           static_cast<std::int16_t>(8 * left), static_cast<std::uint8_t>(8 * top));
  DrawFrame(static_cast<std::int16_t>(8 * left), static_cast<std::int16_t>(8 * top),
            static_cast<std::int16_t>(8 * right), static_cast<std::int16_t>(8 * bottom + 7),
            static_cast<std::int16_t>(style & 0xFF));
}

// Every glyph of a frame is drawn by XOR, so that it shows inverse on a filled box.
void DrawFrame(std::int16_t left, std::int16_t top, std::int16_t rightCell, std::int16_t lastRow, std::int16_t style) {
  const int band = style - 1;
  // The last cell starts 7 rows above the last pixel row: 32 for a last row of 39.
  const int lastCell = lastRow - 7;
  auto glyph = [band](std::uint8_t code, int x, int y) {
    XorGlyph(code, static_cast<std::int16_t>(x), static_cast<std::uint8_t>(y), band);
  };
  // The loop stays strictly between the corners: a second XOR on the same cell would mix two
  // glyphs or erase one.
  auto edge = [&](std::uint8_t leftCorner, std::uint8_t rightCorner, int y) {
    glyph(leftCorner, left, y);
    for (int x = left + 8; x < rightCell; x += 8) glyph(kEdge, x, y);
    glyph(rightCorner, rightCell, y);
  };
  edge(kTopLeft, kTopRight, top);
  // Starts one cell down and stops before the bottom edge, so that no corner cell is drawn twice.
  for (int y = top + 8; y < lastCell; y += 8) {
    glyph(kSide, left, y);
    glyph(kSide, rightCell, y);
  }
  edge(kBottomLeft, kBottomRight, lastCell);
}

}  // namespace gfx
