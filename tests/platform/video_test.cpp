// Video memory, mode sets and the BIOS teletype that shows the program's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/mode4_layout.h"
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "platform/rom_font.h"
#include "test_machine.h"

namespace {

// The screen is one run of characters with no zero at the end of a row, so the length must be
// given.
std::string TextRow(int row) { return std::string(platform::TextScreen() + row * platform::kTextColumns, 80); }

// The text must not be longer than 80 characters, or the unsigned subtraction wraps to a huge
// count.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// The colour of pixel (x, y) of an image.
int ImagePixel(const platform::ScreenImage& image, int x, int y) { return image.Row(y)[x]; }

TEST(Video, AModeSetClearsAndModeThreeKeepsTheLastGraphicsScreen) {
  test_support::TestMachine machine;
  EXPECT_EQ(platform::VideoMode(), 3);
  platform::SetVideoMode(4);
  std::uint8_t* video = platform::VideoMemory();
  EXPECT_TRUE(std::all_of(video, video + platform::kVideoBytes, [](std::uint8_t b) { return b == 0; }));
  // A byte holds four pixels of two bits, the leftmost in the top bits. 0xC0 is colour 3 at pixel
  // 0, and 0x03 in the last byte of row 199 is colour 3 at pixel 319: the two opposite corners.
  video[0] = 0xC0;
  video[mode4_layout::RowOffset(199) + 79] = 0x03;
  // While mode 4 is on, the last graphics screen is the one being shown.
  EXPECT_EQ(platform::RenderLastGraphicsScreen(), platform::RenderScreen());

  platform::SetVideoMode(3);
  // The mode set has cleared video memory, so the picture checked below must come from a copy made
  // before that.
  EXPECT_EQ(video[0], 0);
  const platform::ScreenImage last = platform::RenderLastGraphicsScreen();
  ASSERT_EQ(last.width, 320);
  EXPECT_EQ(ImagePixel(last, 0, 0), 3);
  EXPECT_EQ(ImagePixel(last, 1, 0), 0);
  EXPECT_EQ(ImagePixel(last, 319, 199), 3);
  EXPECT_EQ(std::count(last.pixels.begin(), last.pixels.end(), 0), 320 * 200 - 2);
  EXPECT_EQ(TextRow(0), Padded(""));
  // A mode the machine does not have leaves everything as it is.
  platform::SetVideoMode(7);
  EXPECT_EQ(platform::VideoMode(), 3);
}

TEST(ScreenImage, ModeFourShowsEachPixelWhereItsBankPutsIt) {
  test_support::TestMachine machine;
  platform::SetVideoMode(4);
  std::uint8_t* video = platform::VideoMemory();
  video[mode4_layout::RowOffset(0) + 1] = 0x1B;   // pixels 4 to 7 of row 0: 0, 1, 2, 3
  // Odd rows lie in the second bank. Byte 79 starts at pixel 316, and the top bits of 0x80 give
  // that pixel colour 2.
  video[mode4_layout::RowOffset(1) + 79] = 0x80;  // the last byte of row 1, in the second bank
  video[mode4_layout::RowOffset(198)] = 0x40;
  const platform::ScreenImage image = platform::RenderScreen();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.pixels.size(), 320u * 200u);
  const struct {
    int x, y, colour;
  } cases[] = {{4, 0, 0}, {5, 0, 1}, {6, 0, 2}, {7, 0, 3}, {316, 1, 2}, {317, 1, 0}, {0, 198, 1}, {0, 2, 0}};
  for (const auto& c : cases) EXPECT_EQ(ImagePixel(image, c.x, c.y), c.colour) << "(" << c.x << ", " << c.y << ")";
  // 0x1B lights three pixels, as its first has colour 0, and the other two bytes light one each:
  // five in all.
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), 0), 320 * 200 - 5);
}

TEST(ScreenImage, TextModeDrawsEightyColumnsInTheTeletypeFontInTextInk) {
  test_support::TestMachine machine;
  platform::ConsoleWrite("A");
  // A is in column 0, the spaces fill columns 1 to 78 and Z takes column 79, so 0xC8 wraps to the
  // start of row 1.
  platform::ConsoleWrite((std::string(78, ' ') + "Z\xC8").c_str());  // the last column, then beyond the font
  const platform::ScreenImage image = platform::RenderScreen();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.pixels.size(), 640u * 200u);
  const auto cellMatches = [&](int row, int column, unsigned char code) {
    for (int r = 0; r < 8; ++r)
      for (int x = 0; x < 8; ++x) {
        // The font is indexed only for codes below 128; the test on the left keeps 0xC8 from
        // reading past its end.
        const bool lit = code < 128 && (platform::romFont[code][r] & (0x80 >> x)) != 0;
        if (ImagePixel(image, column * 8 + x, row * 8 + r) != (lit ? platform::kTextInk : 0)) return false;
      }
    return true;
  };
  EXPECT_TRUE(cellMatches(0, 0, 'A'));
  EXPECT_TRUE(cellMatches(0, 79, 'Z'));
  EXPECT_TRUE(cellMatches(1, 0, ' '));  // 0xC8, wrapped: no glyph
  EXPECT_TRUE(cellMatches(24, 79, ' '));
}

// A front end asks at every frame; each change of the screen is told once.
TEST(ScreenImage, RenderingIfChangedTellsEachChangeOnce) {
  // One image serves both machines, so the second meets a picture left by the first.
  platform::ScreenImage image;
  {
    test_support::TestMachine machine;
    // The order matters, since each step starts from the screen the one before it left. "\rA" goes
    // back and writes the same A over itself, and byte 8192 is the first of the second bank.
    const struct {
      const char* step;
      void (*change)();
      bool changed;
      int width;
    } steps[] = {
        {"the first frame after power-on", [] {}, true, 640},
        {"nothing done", [] {}, false, 640},
        {"a character written", [] { platform::ConsoleWrite("A"); }, true, 640},
        {"the same character again", [] { platform::ConsoleWrite("\rA"); }, false, 640},
        {"mode 4 set", [] { platform::SetVideoMode(4); }, true, 320},
        {"a byte of video memory", [] { platform::VideoMemory()[8192] = 0x40; }, true, 320},
        {"the same byte again", [] { platform::VideoMemory()[8192] = 0x40; }, false, 320},
        {"mode 3 set", [] { platform::SetVideoMode(3); }, true, 640},
        {"mode 3 set again", [] { platform::SetVideoMode(3); }, false, 640},
    };
    for (const auto& s : steps) {
      s.change();
      EXPECT_EQ(platform::RenderScreenIfChanged(image), s.changed) << s.step;
      EXPECT_EQ(image.width, s.width) << s.step;
      // Checked after unchanged steps too: when the answer is false, the image kept from before
      // must still be right.
      EXPECT_EQ(image, platform::RenderScreen()) << s.step;
    }
  }
  test_support::TestMachine fresh;
  // The image already shows a blank text screen, just as the new machine does. The answer must
  // therefore come from the power-on and not from comparing pictures.
  EXPECT_TRUE(platform::RenderScreenIfChanged(image)) << "a new machine's first frame";
}

TEST(Teletype, TextModeWritesLinesWrapsAtEightyAndScrolls) {
  test_support::TestMachine machine;
  // The CR returns to the start of the row without clearing it, so N replaces n and "next" becomes
  // "Next".
  platform::ConsoleWrite("Unable to open file studat.\nnext\rN");
  EXPECT_EQ(TextRow(0), Padded("Unable to open file studat."));
  EXPECT_EQ(TextRow(1), Padded("Next"));
  // The front end gets the characters as written, control codes included, and not the resulting
  // screen.
  EXPECT_EQ(machine.Front().Console(), "Unable to open file studat.\nnext\rN");

  // Setting the mode again clears the text and puts the cursor back at the top left for the next
  // part.
  platform::SetVideoMode(3);
  platform::ConsoleWrite(std::string(81, 'x').c_str());
  EXPECT_EQ(TextRow(0), std::string(80, 'x'));
  EXPECT_EQ(TextRow(1), Padded("x"));

  platform::SetVideoMode(3);
  for (int line = 0; line < 26; ++line) platform::ConsolePrintf("line %d\n", line);
  EXPECT_EQ(TextRow(0), Padded("line 2"));
  EXPECT_EQ(TextRow(23), Padded("line 25"));
  EXPECT_EQ(TextRow(24), Padded(""));

  platform::SetVideoMode(3);
  // The tab moves from column 1 to column 8, b goes there, and the backspace lets c take its
  // place.
  platform::ConsoleWrite("a\tb\bc");
  EXPECT_EQ(TextRow(0), Padded("a       c"));
}

// The bytes of text row `row`, column `column` as the teletype draws `ch` in colour 3.
void ExpectGlyphInCell(unsigned char ch, int row, int column) {
  const std::uint8_t* video = platform::VideoMemory();
  for (int r = 0; r < 8; ++r) {
    const int y = row * 8 + r;
    // The offset is worked out for each pixel row because neighbouring rows lie in different
    // banks. Eight pixels at four to a byte make a cell two bytes wide.
    const std::uint8_t* at = video + mode4_layout::RowOffset(y) + column * 2;
    std::uint16_t expected = 0;
    for (int bit = 0; bit < 8; ++bit) {
      // Each font bit becomes two bits of colour 3, so a font row of 0x81 becomes 0xC003, stored
      // with the high byte first.
      if (platform::romFont[ch][r] & (0x80 >> bit)) expected |= static_cast<std::uint16_t>(0xC000 >> (2 * bit));
    }
    EXPECT_EQ(at[0], expected >> 8) << "row " << r;
    EXPECT_EQ(at[1], expected & 0xFF) << "row " << r;
  }
}

TEST(Teletype, GraphicsModeDrawsRomGlyphsInFortyColumnsOnClearedCells) {
  test_support::TestMachine machine;
  platform::SetVideoMode(4);
  // All pixels start in colour 3, so a teletype that drew only the strokes and left the background
  // would fail the comparison.
  std::memset(platform::VideoMemory(), 0xFF, platform::kVideoBytes);
  platform::ConsoleWrite("Hi");
  ExpectGlyphInCell('H', 0, 0);
  ExpectGlyphInCell('i', 0, 1);
  EXPECT_EQ(machine.Pixel(16, 0), 3);  // the third cell is untouched

  // 40 letters fill the row and the 41st wraps to the start of the next.
  platform::ConsoleWrite(("\r" + std::string(41, 'A')).c_str());
  ExpectGlyphInCell('A', 0, 39);
  ExpectGlyphInCell('A', 1, 0);
}

TEST(Teletype, GraphicsModeScrollsByOneTextRowAndKeepsToTheScreen) {
  test_support::TestMachine machine;
  platform::SetVideoMode(4);
  std::memset(platform::VideoMemory() + 99 * 80, 0xFF, 80);  // pixel row 198
  // 24 newlines bring the cursor to the last row and the 25th scrolls once, by 8 pixel rows: what
  // was in row 198 is now in row 190.
  for (int line = 0; line < 25; ++line) platform::ConsoleWrite("\n");
  EXPECT_EQ(machine.Pixel(0, 190), 3);  // moved up 8 rows
  EXPECT_EQ(machine.Pixel(0, 198), 0);
  // Codes beyond the character set draw a blank cell; nothing is written past the screen.
  platform::ConsoleWrite("\xC8\xFF");
  ExpectGlyphInCell(' ', 24, 0);
}

TEST(Teletype, FormattedOutputIsCutAtItsBuffer) {
  test_support::TestMachine machine;
  const std::string longName(5000, 'n');
  platform::ConsolePrintf("Unable to open file %s.\n", longName.c_str());
  // The text would be over 5000 characters long; 1023 are left, as from a 1024-byte buffer with a
  // closing zero. The end of the message, newline included, is what gets lost.
  EXPECT_EQ(machine.Front().Console().size(), 1023u);
}

}  // namespace
