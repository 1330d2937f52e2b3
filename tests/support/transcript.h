// Reading a headless runner's transcript: its screens, and where a text
// stands on one of them.
//
//   auto screens = test_support::Screens(run.transcript);
//   auto place = test_support::FindText(screens.back(), "Quit");
//   EXPECT_EQ(place->row, 22);   // text row (pixel y / 8)
//   EXPECT_EQ(place->style, '3');
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace test_support {

// One snapshot: the lines after its "=== screen N tick T" header.
struct TranscriptScreen {
  std::string header;
  std::vector<std::string> lines;
};

std::vector<TranscriptScreen> Screens(const std::string& transcript);

struct TextPlace {
  int y;       // pixel row of the glyphs' top
  int row;     // y / 8 (text row when y is a multiple of 8)
  int phase;   // 0 or 4
  int column;  // transcript column of the first character
  char style;  // the style of the first character: '1'..'3', 'a'..'c'
};

// The first place (top to bottom) where text stands on one T line. The text
// is compared as the transcript shows it (UTF-8 for the frame glyphs).
std::optional<TextPlace> FindText(const TranscriptScreen& screen, const std::string& text);

// True when any screen of the transcript shows the text.
bool ShowsText(const std::vector<TranscriptScreen>& screens, const std::string& text);

// The text of every T line of the screen, one per line, without the bars:
// for messages that explain a failure.
std::string ScreenText(const TranscriptScreen& screen);

}  // namespace test_support
