// The screen in words, from glyphs placed as the tutor places them: fractions
// and mixed numerals found by their bars, frames and the entry cursor left
// out, what was wrong said in words, and only what changed said again.
#include "front_ends/shared/spoken_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using spoken_screen::Glyph;

constexpr std::uint8_t kBar = 5, kTopLeft = 8, kTopRight = 9;

// Text drawn from pixel (x, y), a glyph a cell; blanks draw nothing, '~' is a bar piece.
void Put(std::vector<Glyph>& glyphs, int y, int x, const std::string& text, char style = '3') {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    const std::uint8_t code = text[i] == '~' ? kBar : static_cast<std::uint8_t>(text[i]);
    glyphs.push_back({y, x + static_cast<int>(i) * 8, code, style});
  }
}

std::string Said(std::vector<Glyph> glyphs) {
  std::sort(glyphs.begin(), glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return spoken_screen::Lines(spoken_screen::Phrases(glyphs));
}

TEST(SpokenScreen, SaysFractionsMixedNumeralsAndSignsInWords) {
  const struct {
    const char* name;
    std::vector<std::string> rows;  // rows 8 pixels apart from y 40, at x 80
    const char* said;
  } cases[] = {
      {"like fractions",
       {" 3      1", "~~~  +  ~~~  =  ~~~", " 8      8"},
       "3 over 8 plus 1 over 8 equals blank over blank\n"},
      {"mixed numerals", {"  1       3", "2 ~~~ - 1 ~~~", "  4       4"}, "2 and 1 over 4 minus 1 and 3 over 4\n"},
      {"an answer to come", {"        ?", "7  =  ~~~"}, "7 equals question mark over blank\n"},
      {"two-digit parts", {"12", "~~~", "15"}, "12 over 15\n"},
      {"times and words", {"4 \x03 2 is 8"}, "4 times 2 is 8\n"},
  };
  for (const auto& c : cases) {
    std::vector<Glyph> glyphs;
    for (std::size_t row = 0; row < c.rows.size(); ++row) Put(glyphs, 40 + 8 * static_cast<int>(row), 80, c.rows[row]);
    EXPECT_EQ(Said(glyphs), c.said) << c.name;
  }
}

TEST(SpokenScreen, LeavesOutFramesAndTheCursorAndReadsTopToBottom) {
  std::vector<Glyph> glyphs;
  glyphs.push_back({16, 32, kTopLeft, '3'});
  Put(glyphs, 16, 40, "~~~");
  glyphs.push_back({16, 64, kTopRight, '3'});
  Put(glyphs, 24, 32, "|   Make selection   |");
  Put(glyphs, 0, 96, "Adding Fractions", 'c');
  Put(glyphs, 60, 136, "~", '1');  // the cursor under an entry
  Put(glyphs, 40, 40, "A. Demonstration     B. Practice");
  EXPECT_EQ(Said(glyphs), "Adding Fractions\nMake selection\nA. Demonstration B. Practice\n");
}

TEST(SpokenScreen, SaysWrongWhereTheColourOfWhatWasWrongShowsIt) {
  std::vector<Glyph> glyphs;
  Put(glyphs, 128, 48, "4 + 1 = 5", '2');
  Put(glyphs, 24, 120, "Problem 1", '2');  // words in that colour are a heading, not a correction
  Put(glyphs, 80, 100, "1", '2');
  Put(glyphs, 88, 92, "~~~");
  Put(glyphs, 96, 100, "5", '2');
  EXPECT_EQ(Said(glyphs), "Problem 1\n1 over 5, wrong\nwrong, 4 plus 1 equals 5\n");
}

// Screens one after another, as a narrator hears them at each wait for a key.
std::string Heard(spoken_screen::Narrator& narrator, const std::vector<std::string>& rows) {
  screen_reader::Reading reading;
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (std::size_t k = 0; k < rows[row].size() && k < screen_reader::kColumns; ++k) {
      const char ch = rows[row][k];
      if (ch != ' ') reading.cells[row * 2][0][k] = {static_cast<std::uint8_t>(ch == '~' ? kBar : ch), '3'};
    }
  return narrator.Changes(reading);
}

TEST(SpokenScreen, TheNarratorSaysWhatChangedAndEchoesEachKey) {
  spoken_screen::Narrator narrator;
  EXPECT_EQ(Heard(narrator, {"Problem 1", "", "   3", "  ~~~", "   8"}), "Problem 1\n3 over 8\n");
  EXPECT_EQ(Heard(narrator, {"Problem 1", "", "   3", "  ~~~", "   8"}), "");
  EXPECT_EQ(Heard(narrator, {"Problem 1", "", "   3", "  ~~~", "   8", "", "Answer: 1"}), "Answer: 1\n");
  EXPECT_EQ(Heard(narrator, {"Problem 1", "", "   3", "  ~~~", "   8", "", "Answer: 12"}), "2\n");
  EXPECT_EQ(Heard(narrator, {"Problem 1", "", "   3", "  ~~~", "   8", "", "Answer: 1"}), "rub out 2\n");
  EXPECT_EQ(Heard(narrator, {"Problem 1", "", "   3", "  ~~~", "   8", "", "Answer: 1", "   ~"}), "");
  EXPECT_EQ(Heard(narrator, {"Problem 2", "", "   5", "  ~~~", "   6"}), "Problem 2\n5 over 6\n");
  EXPECT_EQ(narrator.Whole(), "Problem 2\n5 over 6\n");
  narrator.Forget();
  EXPECT_EQ(Heard(narrator, {"Problem 2", "", "   5", "  ~~~", "   6"}), "Problem 2\n5 over 6\n");
}

}  // namespace
