/*
 * Splits a transcript into screens and finds text on them. Screens cuts at the header lines;
 * FindText then searches the "T" rows and takes the style from the "S" line directly below.
 * ShowsText asks FindText about one screen after another.
 */
#include "transcript.h"

#include <sstream>

namespace test_support {

std::vector<TranscriptScreen> Screens(const std::string& transcript) {
  std::vector<TranscriptScreen> screens;
  std::istringstream in(transcript);
  std::string line;
  while (std::getline(in, line)) {
    // Lines before the first header belong to no screen and are dropped.
    if (line.rfind("=== screen", 0) == 0) {
      screens.push_back({line, {}});
    } else if (!screens.empty()) {
      screens.back().lines.push_back(line);
    }
  }
  return screens;
}

namespace {
// "T 112 4 |...|": the part between the bars, or empty.
std::string Between(const std::string& line) {
  const auto open = line.find('|');
  const auto close = line.rfind('|');
  // With a single bar both searches give the same place, which also counts as empty.
  if (open == std::string::npos || close <= open) return {};
  return line.substr(open + 1, close - open - 1);
}

// Column of a byte offset in a row that may hold multi-byte UTF-8 glyphs.
int ColumnOf(const std::string& row, std::size_t offset) {
  int column = 0;
  // UTF-8 continuation bytes, 10xxxxxx in binary, are not counted: after one two-byte glyph,
  // offset 2 is column 1.
  for (std::size_t i = 0; i < offset && i < row.size(); ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
  return column;
}
}  // namespace

std::optional<TextPlace> FindText(const TranscriptScreen& screen, const std::string& text) {
  for (std::size_t i = 0; i < screen.lines.size(); ++i) {
    const std::string& line = screen.lines[i];
    if (line.rfind("T ", 0) != 0) continue;
    const std::string row = Between(line);
    // The text has to lie within one row, and the topmost match wins.
    const auto at = row.find(text);
    if (at == std::string::npos) continue;
    TextPlace place{};
    // The fields stand at fixed places: "T 112 4 |" gives y 112, row 14 and phase 4.
    place.y = std::stoi(line.substr(2, 3));
    place.row = place.y / 8;
    place.phase = line[6] - '0';
    place.column = ColumnOf(row, at);
    place.style = ' ';
    if (i + 1 < screen.lines.size() && screen.lines[i + 1].rfind("S ", 0) == 0) {
      const std::string styles = Between(screen.lines[i + 1]);
      const auto column = static_cast<std::size_t>(place.column);
      // Styles hold one character a column, so the column is the index, not the byte offset; a
      // short or missing line leaves a blank.
      if (column < styles.size()) place.style = styles[column];
    }
    return place;
  }
  return std::nullopt;
}

bool ShowsText(const std::vector<TranscriptScreen>& screens, const std::string& text) {
  for (const auto& screen : screens)
    if (FindText(screen, text)) return true;
  return false;
}

std::string ScreenText(const TranscriptScreen& screen) {
  std::string text = screen.header + "\n";
  // Only the text rows are kept, with their positions and bars; style lines are left out.
  for (const auto& line : screen.lines)
    if (line.rfind("T ", 0) == 0) text += line + "\n";
  return text;
}

}  // namespace test_support
