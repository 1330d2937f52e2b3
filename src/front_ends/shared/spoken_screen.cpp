#include "front_ends/shared/spoken_screen.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace spoken_screen {

namespace {

constexpr std::uint8_t kBar = 5;     // the piece of a fraction bar (and of a frame's sides)
constexpr std::uint8_t kPipe = '|';  // a frame's upright
constexpr int kCell = 8;
constexpr int kLongestBar = 6;  // cells: a bar over four digits and a margin
// A lesson draws what was wrong, and its correction, in the font's second
// band; the words say what the colour shows.
constexpr char kWrongStyle = '2';
const std::string kWrong = "wrong, ";
const std::string kWrongAfter = ", wrong";  // after a fraction, which is often an answer in a sum

constexpr bool IsCorner(std::uint8_t code) { return code >= 6 && code <= 9; }
constexpr bool IsFrame(std::uint8_t code) { return IsCorner(code) || code == kPipe; }
constexpr bool IsDigit(std::uint8_t code) { return code >= '0' && code <= '9'; }
constexpr bool IsLetter(std::uint8_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }
// What a fraction's place may hold: digits, or the question mark of an answer to come.
constexpr bool IsFigure(std::uint8_t code) { return IsDigit(code) || code == '?'; }

// Which glyph lies at each place of the screen, four pixels a place across.
class Grid {
 public:
  explicit Grid(const std::vector<Glyph>& glyphs) : glyphs_(glyphs) {
    places_.fill(-1);
    for (std::size_t i = 0; i < glyphs.size(); ++i) places_[Index(glyphs[i].y, glyphs[i].x)] = static_cast<int>(i);
  }
  // The glyph whose cell begins at (x, y), or null.
  const Glyph* At(int y, int x) const {
    if (y < 0 || y >= mode4_layout::kHeight || x < 0 || x >= mode4_layout::kWidth) return nullptr;
    const int i = places_[Index(y, x)];
    return i < 0 ? nullptr : &glyphs_[i];
  }
  std::uint8_t CodeAt(int y, int x) const {
    const Glyph* glyph = At(y, x);
    return glyph ? glyph->code : 0;
  }

 private:
  static int Index(int y, int x) { return y * (mode4_layout::kWidth / 4) + x / 4; }
  const std::vector<Glyph>& glyphs_;
  std::array<int, mode4_layout::kHeight * mode4_layout::kWidth / 4> places_;
};

// A sign said in words; any other word as it is written.
std::string_view Word(std::string_view word) {
  static constexpr struct {
    std::string_view sign, words;
  } kSigns[] = {{"+", "plus"},  {"-", "minus"},      {"=", "equals"},
                {"×", "times"}, {"÷", "divided by"}, {"?", "question mark"}};
  for (const auto& sign : kSigns)
    if (word == sign.sign) return sign.words;
  return word;
}

// Words from glyphs on one line, a blank wherever a cell or more is left empty.
std::string Words(const std::vector<const Glyph*>& glyphs) {
  std::string text, word;
  const auto endWord = [&] {
    if (word.empty()) return;
    if (!text.empty()) text += ' ';
    text += Word(word);
    word.clear();
  };
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (i > 0 && glyphs[i]->x - glyphs[i - 1]->x >= 2 * kCell) endWord();
    word += screen_reader::CodeText(glyphs[i]->code);
  }
  endWord();
  return text;
}

// The glyphs on line y whose cells lie over [left, right), if every one is a figure.
std::vector<const Glyph*> FiguresOver(const std::vector<Glyph>& glyphs, int y, int left, int right) {
  std::vector<const Glyph*> found;
  for (const Glyph& glyph : glyphs) {
    if (glyph.y != y || glyph.x + kCell <= left || glyph.x >= right) continue;
    if (!IsFigure(glyph.code)) return {};
    found.push_back(&glyph);
  }
  return found;
}

// The whole number of a mixed numeral: digits on the bar's line that end
// at most one empty cell before the bar.
std::vector<const Glyph*> WholeBefore(const Grid& grid, int y, int left) {
  std::vector<const Glyph*> found;
  int x = left - kCell;
  if (!grid.At(y, x)) x -= kCell;
  for (const Glyph* glyph = grid.At(y, x); glyph && IsDigit(glyph->code); glyph = grid.At(y, x -= kCell))
    found.insert(found.begin(), glyph);
  return found;
}

struct Bar {
  int y, left, right;  // pixels [left, right)
};

// Runs of bar pieces that are no part of a frame.
std::vector<Bar> Bars(const std::vector<Glyph>& glyphs, const Grid& grid) {
  std::vector<Bar> bars;
  for (std::size_t i = 0; i < glyphs.size();) {
    if (glyphs[i].code != kBar) {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < glyphs.size() && glyphs[j].code == kBar && glyphs[j].y == glyphs[i].y &&
           glyphs[j].x == glyphs[j - 1].x + kCell)
      ++j;
    const Bar bar{glyphs[i].y, glyphs[i].x, glyphs[j - 1].x + kCell};
    const bool framed = IsFrame(grid.CodeAt(bar.y, bar.left - kCell)) || IsFrame(grid.CodeAt(bar.y, bar.right));
    if (!framed && static_cast<int>(j - i) <= kLongestBar) bars.push_back(bar);
    i = j;
  }
  return bars;
}

bool AllInStyle(const std::vector<const Glyph*>& glyphs, char style) {
  return !glyphs.empty() &&
         std::all_of(glyphs.begin(), glyphs.end(), [&](const Glyph* g) { return g->style == style; });
}

// A bar with figures above or below it (or a bar at least two cells long,
// an answer not yet begun) is a fraction; its glyphs are taken.
bool SayFraction(const std::vector<Glyph>& glyphs, const Grid& grid, const Bar& bar, std::vector<bool>& taken,
                 Phrase& phrase) {
  const auto top = FiguresOver(glyphs, bar.y - kCell, bar.left, bar.right);
  const auto bottom = FiguresOver(glyphs, bar.y + kCell, bar.left, bar.right);
  if (top.empty() && bottom.empty() && bar.right - bar.left < 2 * kCell) return false;
  const auto whole = WholeBefore(grid, bar.y, bar.left);
  const auto part = [](const std::vector<const Glyph*>& figures) {
    return figures.empty() ? std::string("blank") : Words(figures);
  };
  phrase = {bar.y, whole.empty() ? bar.left : whole.front()->x, "", false};
  if (!whole.empty()) phrase.words = Words(whole) + " and ";
  phrase.words += part(top) + " over " + part(bottom);
  std::vector<const Glyph*> all = whole;
  all.insert(all.end(), top.begin(), top.end());
  all.insert(all.end(), bottom.begin(), bottom.end());
  phrase.marked = AllInStyle(all, kWrongStyle);
  if (phrase.marked) phrase.words += kWrongAfter;
  for (const Glyph* glyph : all) taken[glyph - glyphs.data()] = true;
  return true;
}

// The glyphs left on each line, cut into phrases where two cells or more lie empty.
void SayLines(const std::vector<Glyph>& glyphs, const std::vector<bool>& taken, std::vector<Phrase>& phrases) {
  std::vector<const Glyph*> run;
  const auto endRun = [&] {
    if (run.empty()) return;
    const bool letters = std::any_of(run.begin(), run.end(), [](const Glyph* g) { return IsLetter(g->code); });
    const bool marked = !letters && AllInStyle(run, kWrongStyle);
    phrases.push_back({run.front()->y, run.front()->x, (marked ? kWrong : "") + Words(run), marked});
    run.clear();
  };
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& glyph = glyphs[i];
    if (taken[i] || glyph.code == kBar || IsFrame(glyph.code)) continue;
    if (!run.empty() && (run.back()->y != glyph.y || glyph.x - run.back()->x >= 3 * kCell)) endRun();
    run.push_back(&glyph);
  }
  endRun();
}

}  // namespace

std::vector<Glyph> Glyphs(const screen_reader::Reading& reading) {
  std::vector<Glyph> glyphs;
  for (int line = 0; line < screen_reader::kLineRows; ++line) {
    for (int column = 0; column < screen_reader::kColumns; ++column) {
      for (int phase = 0; phase < screen_reader::kPhases; ++phase) {
        const screen_reader::Cell& cell = reading.cells[line][phase][column];
        if (cell.code != 0) glyphs.push_back({line * 4, column * kCell + phase * 4, cell.code, cell.style});
      }
    }
  }
  return glyphs;
}

std::vector<Phrase> Phrases(const std::vector<Glyph>& glyphs) {
  const Grid grid(glyphs);
  std::vector<bool> taken(glyphs.size(), false);
  std::vector<Phrase> phrases;
  for (const Bar& bar : Bars(glyphs, grid)) {
    Phrase fraction;
    if (SayFraction(glyphs, grid, bar, taken, fraction)) phrases.push_back(fraction);
  }
  SayLines(glyphs, taken, phrases);
  std::stable_sort(phrases.begin(), phrases.end(),
                   [](const Phrase& a, const Phrase& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return phrases;
}

std::string Lines(const std::vector<Phrase>& phrases) {
  std::string lines;
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    lines += phrases[i].words;
    lines += i + 1 < phrases.size() && phrases[i + 1].y == phrases[i].y ? " " : "\n";
  }
  return lines;
}

}  // namespace spoken_screen
