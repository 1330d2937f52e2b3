// Video mode, picture pages, raster primitives, PCX pictures, the shape
// table, bitmap-font text and pop-up windows.
#pragma once

#include <cstdint>

namespace gfx {

// ---- pages and primitives ----------------------------------------------------
constexpr int kPageBytes = 16384;
constexpr int kPageCount = 5;  // page 0 is the screen

void InitGraphics(std::uint8_t mode, int pageCount);
// The state each run of the program starts from (GraphicsState's start
// values): page 0 the screen, no off-screen pages, every shape slot empty,
// no window open.
void ResetGraphics();
void SetVideoMode(std::uint8_t mode);
void FreePages();
void ClearBox(std::uint8_t widthBytes, std::uint16_t height, std::int16_t x, std::uint8_t y);
void FillBox(std::uint8_t widthBytes, std::uint16_t height, std::int16_t x, std::uint8_t y);
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour);
void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t colour);
void CopyPage(std::uint8_t srcPage, std::uint8_t dstPage);
void CopyRect(std::uint8_t srcPage, std::uint16_t srcXByte, std::uint8_t srcY, std::uint8_t dstPage,
              std::uint16_t dstXByte, std::uint8_t dstY, std::uint8_t widthBytes, std::uint8_t height);
void BuildDissolveOrder(int swaps);
void DissolveToScreen(std::uint8_t page);

// ---- the entry cursor bar (input::ShowCursor puts it up and blinks it) ----------
void DrawCursor(std::int16_t x, std::int16_t y, std::uint8_t colour);

// ---- PCX pictures and the shape table ------------------------------------------
constexpr int kShapeSlots = 200;
struct ShapeSlot {
  std::uint8_t* data;
  std::uint16_t rows;
  std::uint16_t bytesPerRow;
  bool operator==(const ShapeSlot&) const = default;
};

int LoadPcx(std::uint8_t page, const char* path);
int LoadPicture(std::uint8_t page, const char* name);
int LOAD_SHAPE(std::uint8_t page, std::int16_t x, std::uint8_t y, std::uint8_t widthBytes, std::uint16_t height);
void FreeShape(int slot);
void FreeAllShapes();
void PutShape(int slot, std::int16_t x, std::uint8_t y);
void PutShapeCell(int slot, std::int16_t srcX, std::uint8_t srcY, std::uint8_t widthBytes, std::uint8_t height,
                  std::int16_t dstX, std::uint8_t dstY);
void XorShapeCell(int slot, std::int16_t srcX, std::uint8_t srcY, std::uint8_t widthBytes, std::uint8_t height,
                  std::int16_t dstX, std::uint8_t dstY);

// ---- bitmap-font text ------------------------------------------------------------

void PutText(std::uint8_t row, float column, std::int16_t style, const char* text);
void PutTextAt(std::uint8_t row, std::uint8_t column, std::int16_t style, const char* text);
void PutTextAtPixel(std::uint8_t row, std::uint8_t pixelOffset, float column, std::int16_t style, const char* text);
void PutGlyph(std::uint8_t code, std::int16_t x, std::uint8_t y, int band);
void XorGlyph(std::uint8_t code, std::int16_t x, std::uint8_t y, int band);

// ---- pop-up windows --------------------------------------------------------------
struct PopupWindow {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
  std::int16_t style;
  std::int16_t slot;
};

PopupWindow* OpenWindow(int top, int left, int bottom, int right, std::int16_t style);
PopupWindow* OpenPromptBox(int top, int bottom, float centreColumn, int textLength, std::int16_t style, int framed);
void CloseWindow(PopupWindow* window);
// At exit: forgets the windows still open (their slots go with FreeAllShapes).
void FreeAllWindows();
void DrawBox(int top, int left, int bottom, int right, std::int16_t style);
void DrawFrame(std::int16_t left, std::int16_t top, std::int16_t rightCell, std::int16_t lastRow, std::int16_t style);

// ---- everything of the graphics' that changes while the program runs -------------
constexpr int kDissolveEntries = 4000;
struct GraphicsState {
  std::uint8_t* pages[kPageCount] = {};
  std::uint32_t rowOffset[200] = {};  // byte offset of each pixel row in a page
  ShapeSlot shapeTable[kShapeSlots] = {};
  // The windows now open, so that a program ended with windows still up gives
  // them all back. Each holds a shape slot: never more of them than slots.
  PopupWindow* openWindows[kShapeSlots] = {};
  std::uint16_t dissolveOrder[kDissolveEntries] = {};
  int fontSlot = 0;  // the glyph sheet, 80 bytes by 96 rows
  int logoSlot = 0;  // the title strip, 80 bytes by 30 rows

  bool operator==(const GraphicsState&) const = default;
};
extern GraphicsState state;

inline std::uint8_t* (&pages)[kPageCount] = state.pages;
inline std::uint32_t (&rowOffset)[200] = state.rowOffset;
inline ShapeSlot (&shapeTable)[kShapeSlots] = state.shapeTable;
inline int& fontSlot = state.fontSlot;
inline int& logoSlot = state.logoSlot;

}  // namespace gfx
