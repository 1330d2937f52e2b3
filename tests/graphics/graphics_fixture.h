// A fresh machine with the pages allocated and a glyph sheet whose every byte
// differs from its neighbours and is never 0, so that what a routine drew can
// be told apart from what it did not.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/graphics.h"
#include "input/input.h"
#include "shell/shell.h"
#include "test_machine.h"

namespace graphics_test {

inline long Offset(int x, int y) { return (y / 2) * 80 + (y % 2) * 8192 + x / 4; }

inline std::uint8_t SheetByte(int row, int column) {
  return static_cast<std::uint8_t>((row * 7 + column * 13) % 255 + 1);
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::ResetProgramState();
    gfx::InitGraphics(4, 3);
    for (int row = 0; row < 96; ++row)
      for (int column = 0; column < 80; ++column) gfx::pages[1][Offset(column * 4, row)] = SheetByte(row, column);
    gfx::fontSlot = gfx::LOAD_SHAPE(1, 0, 0, 80, 96);
    for (int row = 0; row < 96; ++row)
      for (int column = 0; column < 80; ++column) gfx::pages[1][Offset(column * 4, row)] = 0;
  }
  void TearDown() override { shell::ResetProgramState(); }

  std::uint8_t* Screen() { return gfx::pages[0]; }
  std::uint8_t& ScreenByte(int x, int y) { return Screen()[Offset(x, y)]; }
  int Pixel(int x, int y) const { return machine.Pixel(x, y); }
  std::vector<std::uint8_t> ScreenCopy() { return std::vector<std::uint8_t>(Screen(), Screen() + gfx::kPageBytes); }
  void FillScreen(std::uint8_t value) {
    for (int i = 0; i < gfx::kPageBytes; ++i) Screen()[i] = value;
  }
  // Every byte a different value, so a misplaced copy shows.
  void PatternScreen() {
    for (int i = 0; i < gfx::kPageBytes; ++i) Screen()[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
  }
  // The sheet byte of a glyph cell's row i, byte j.
  static std::uint8_t GlyphByte(int code, int band, int i, int j) {
    return SheetByte((code / 40) * 8 + 32 * band + i, (code % 40) * 2 + j);
  }
  // Whether the 8 by 8 cell at (x, y) holds the glyph (copied, or XORed onto `under`).
  bool CellHolds(int x, int y, int code, int band, std::uint8_t under = 0, bool xorForm = false) {
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 2; ++j) {
        const std::uint8_t glyph = GlyphByte(code, band, i, j);
        const std::uint8_t want = xorForm ? static_cast<std::uint8_t>(glyph ^ under) : glyph;
        if (Screen()[Offset(x, y + i) + j] != want) return false;
      }
    return true;
  }

  test_support::TestMachine machine;
};

}  // namespace graphics_test
