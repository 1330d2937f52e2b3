// The tutor's screen as a screen reader says it: the text read back off the
// screen, in reading order, with each fraction in words ("3 over 8", "2 and 1
// over 4") and the signs of a sum in words ("plus", "minus", "equals"). A
// narrator remembers what it said and says only what changed: a new screen,
// a window that opened, each character typed and each one rubbed out. The
// page's live region, the terminal front end and the tests all hear the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "front_ends/shared/screen_reader.h"

namespace spoken_screen {

// One glyph of the screen, where it was drawn and how.
struct Glyph {
  int y = 0;
  int x = 0;
  std::uint8_t code = 0;
  char style = ' ';
  bool operator==(const Glyph&) const = default;
};

// Something said, at the place of the screen where it begins.
struct Phrase {
  int y = 0;
  int x = 0;
  std::string words;
  // Numbers only, drawn all in the colour of what was wrong: a correction.
  bool marked = false;
  bool operator==(const Phrase&) const = default;
};

// Every glyph read, top to bottom and left to right.
std::vector<Glyph> Glyphs(const screen_reader::Reading& reading);

// The phrases of a screen in reading order: frames left out, fractions and
// mixed numerals as one phrase each at the place of their bar.
std::vector<Phrase> Phrases(const std::vector<Glyph>& glyphs);

// Phrases as lines of text, one a line of the screen, each ending in "\n".
std::string Lines(const std::vector<Phrase>& phrases);

class Narrator {
 public:
  // What the screen says now that it did not say when last heard, as lines
  // (empty when nothing new is to be said). The first screen is said whole.
  std::string Changes(const screen_reader::Reading& now);
  // The whole screen last heard, in reading order.
  std::string Whole() const { return Lines(phrases_); }
  // Forget what was heard: the next screen is said whole.
  void Forget();

 private:
  // A character typed or rubbed out, when that is the only change.
  bool EchoKey(const std::vector<Glyph>& now, std::string& said) const;

  std::vector<Glyph> glyphs_;
  std::vector<Phrase> phrases_;
  bool heard_ = false;
};

}  // namespace spoken_screen
