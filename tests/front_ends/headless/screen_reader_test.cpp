#include "front_ends/shared/screen_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_fixture.h"

namespace {

using runner_test::Screen;
using runner_test::Sheet;

std::string Padded(std::string text) {
  // 40 cells; the multi-byte forms of codes 3 to 9 count as one cell each.
  int cells = 0;
  for (const char ch : text) cells += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return text + std::string(40 - cells, ' ');
}

TEST(ScreenReader, WritesTextAndStyleLinesForBothPhasesAndEveryBand) {
  Sheet sheet;
  sheet.LetterGlyphs("HiMakeo(1,)");
  Screen screen;
  screen.Text(sheet, "Hi", 0, 0, 0);
  screen.Text(sheet, " Make (1, )", 1, 20, 192);  // the leading blank falls in column 2
  screen.Text(sheet, "o", 2, 312, 100);           // the last cell of a line

  const std::string expected = "T 000 0 |" + Padded("Hi") + "|\n" + "S 000 0 |" + Padded("11") + "|\n" + "T 100 0 |" +
                               Padded(std::string(39, ' ') + "o") + "|\n" + "S 100 0 |" +
                               Padded(std::string(39, ' ') + "3") + "|\n" + "T 192 4 |" + Padded("   Make (1, )") +
                               "|\n" + "S 192 4 |" + Padded("   2222 222 2") + "|\n";
  EXPECT_EQ(sheet.Reader().Lines(screen.Image()), expected);
}

TEST(ScreenReader, ReadsXorFormsOnFilledBoxesAndNothingOfTheBoxes) {
  Sheet sheet;
  sheet.LetterGlyphs("Yes");
  Screen screen;
  for (int band = 0; band < 3; ++band) {
    const int y = 40 + band * 16;
    screen.Box(0, y, 20, 8, 0xFF);
    screen.Text(sheet, "Yes", band, 8, y, /*xorForm=*/true);
  }
  screen.Box(0, 120, 20, 8, 0xFF);  // a filled box with nothing on it
  const screen_reader::Reading reading = sheet.Reader().Read(screen.Image());
  EXPECT_EQ(reading.Text(40, 0), Padded(" Yes"));
  EXPECT_EQ(reading.Styles(40, 0), Padded(" aaa"));
  EXPECT_EQ(reading.Styles(56, 0), Padded(" bbb"));
  EXPECT_EQ(reading.Styles(72, 0), Padded(" ccc"));
  EXPECT_FALSE(reading.HasGlyph(120, 0));
  EXPECT_FALSE(reading.HasGlyph(120, 4));
}

TEST(ScreenReader, ReadsFractionSignsAndFrameCornersAsTheirCharacters) {
  Sheet sheet;
  for (int code = 3; code <= 9; ++code) sheet.LetterGlyph(code);
  Screen screen;
  screen.Text(sheet, "\3\4\5\6\7\10\11", 0, 0, 8);
  EXPECT_EQ(sheet.Reader().Read(screen.Image()).Text(8, 0), Padded("×÷─└┘┌┐"));
}

TEST(ScreenReader, ReadsNothingOnAnEmptyScreenWhateverTheSheetLeavesBlank) {
  Sheet sheet;  // every code blank but one: blank cells are not glyphs
  sheet.LetterGlyph('A');
  Screen screen;
  EXPECT_EQ(sheet.Reader().Lines(screen.Image()), "");
  EXPECT_EQ(screen_reader::Reader().Lines(screen.Image()), "");
}

// Only the image of a mode-4 screen is read: the same pixels taken with
// another width or cut short read as nothing, and are never read past.
TEST(ScreenReader, ReadsNothingOffAnImageThatIsNotAModeFourScreen) {
  Sheet sheet;
  sheet.LetterGlyphs("Hi");
  Screen screen;
  screen.Text(sheet, "Hi", 0, 0, 0);
  const struct {
    const char* name;
    int width;
    std::size_t pixels;
  } cases[] = {{"the text screen", 640, 640 * 200}, {"a row short", 320, 320 * 199}, {"empty", 0, 0}};
  for (const auto& c : cases) {
    platform::ScreenImage image = screen.Image();
    image.width = c.width;
    image.pixels.resize(c.pixels);
    EXPECT_EQ(sheet.Reader().Lines(image), "") << c.name;
  }
  EXPECT_NE(sheet.Reader().Lines(screen.Image()), "");
}

TEST(ScreenReader, LeavesACellWithAStrayPixelBlank) {
  Sheet sheet;
  sheet.LetterGlyphs("abc");
  Screen screen;
  screen.Text(sheet, "abc", 0, 0, 16);
  screen.Box(8, 22, 2, 2, 0x55);  // the entry cursor under the b
  EXPECT_EQ(sheet.Reader().Read(screen.Image()).Text(16, 0), Padded("a c"));
}

// Overlapping candidates within one line of cells, all drawn at y = 0.
struct SettleCase {
  const char* name;
  std::vector<std::pair<int, const char* const*>> sheet;  // code, drawing
  std::vector<std::pair<int, int>> draws;                 // code, x
  std::string phase0;
  std::string phase4;
};

class ScreenReaderSettles : public ::testing::TestWithParam<SettleCase> {};

TEST_P(ScreenReaderSettles, ChoosesMostPixelsThenMostCellsThenLeftmost) {
  const SettleCase& c = GetParam();
  Sheet sheet;
  for (const auto& [code, drawing] : c.sheet) sheet.Glyph(code, drawing);
  Screen screen;
  for (const auto& [code, x] : c.draws) screen.Put(sheet, code, 0, x, 0);
  const screen_reader::Reading reading = sheet.Reader().Read(screen.Image());
  EXPECT_EQ(reading.Text(0, 0), Padded(c.phase0));
  EXPECT_EQ(reading.Text(0, 4), Padded(c.phase4));
}

using runner_test::kBar;
using runner_test::kLeftHalfBar;
using runner_test::kRightHalfBar;

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenReaderSettles,
    ::testing::Values(
        // A fraction bar reads as its own cells, not as the same bar shifted by half a cell.
        SettleCase{"BarRun", {{5, kBar}, {'l', kLeftHalfBar}}, {{5, 0}, {5, 8}, {5, 16}}, "───", ""},
        // The whole bar lights 8 pixels; the half bar at the left edge only 4.
        SettleCase{"MostPixels", {{5, kBar}, {'r', kRightHalfBar}}, {{5, 4}}, "", "─"},
        // Two half bars light as many pixels as the bar between them, in more cells.
        SettleCase{"MostCells", {{5, kBar}, {'r', kRightHalfBar}, {'l', kLeftHalfBar}}, {{5, 4}}, "rl", ""},
        // Twelve lit pixels hold a bar at x 0 or at x 4: the leftmost is read.
        SettleCase{"Leftmost", {{5, kBar}}, {{5, 0}, {5, 4}}, "─", ""}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

TEST(ScreenReader, SettlesLinesTopToBottomAroundCellsTakenAbove) {
  Sheet sheet;
  sheet.Glyph('|', runner_test::kEdge);
  sheet.LetterGlyphs("AB");
  Screen screen;
  // A frame's edge, two cells high: the cell half-way down is the same
  // picture but overlaps the cell above, which was read first.
  screen.Put(sheet, '|', 0, 0, 0);
  screen.Put(sheet, '|', 0, 0, 8);
  // Text 4 rows lower but clear of the cell above is read.
  screen.Put(sheet, 'A', 0, 40, 0);
  screen.Put(sheet, 'B', 0, 48, 4);
  const screen_reader::Reading reading = sheet.Reader().Read(screen.Image());
  EXPECT_EQ(reading.Text(0, 0), Padded("|    A"));
  EXPECT_EQ(reading.Text(4, 0), Padded("      B"));
  EXPECT_EQ(reading.Text(8, 0), Padded("|"));
}

}  // namespace
