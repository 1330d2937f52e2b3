#include <algorithm>

#include "front_ends/shared/spoken_screen.h"

namespace spoken_screen {

namespace {

// The glyphs that carry words: not the bars, whose blinking piece is the entry cursor.
std::vector<Glyph> Written(const std::vector<Glyph>& glyphs) {
  std::vector<Glyph> written;
  std::copy_if(glyphs.begin(), glyphs.end(), std::back_inserter(written), [](const Glyph& g) { return g.code != 5; });
  return written;
}

bool Before(const Glyph& a, const Glyph& b) {
  return a.y != b.y ? a.y < b.y : a.x != b.x ? a.x < b.x : a.code < b.code;
}

}  // namespace

bool Narrator::EchoKey(const std::vector<Glyph>& now, std::string& said) const {
  const std::vector<Glyph> before = Written(glyphs_), after = Written(now);
  std::vector<Glyph> added, gone;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added), Before);
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone), Before);
  if (added.size() + gone.size() != 1) return false;
  const Glyph& glyph = added.empty() ? gone.front() : added.front();
  const std::vector<Phrase> phrases = Phrases({glyph});
  if (phrases.empty()) return false;
  said = added.empty() ? "rub out " : "";
  said += phrases.front().words;
  said += '\n';
  return true;
}

std::string Narrator::Changes(const screen_reader::Reading& now) {
  std::vector<Glyph> glyphs = Glyphs(now);
  std::vector<Phrase> phrases = Phrases(glyphs);
  std::string said;
  if (!heard_) {
    said = Lines(phrases);
  } else if (!EchoKey(glyphs, said)) {
    // A line with anything new on it is said whole: a new problem keeps its
    // signs where the last one had them, but is heard as a sum all the same.
    std::vector<int> changed;
    for (const Phrase& phrase : phrases)
      if (std::find(phrases_.begin(), phrases_.end(), phrase) == phrases_.end()) changed.push_back(phrase.y);
    std::vector<Phrase> fresh;
    std::copy_if(phrases.begin(), phrases.end(), std::back_inserter(fresh), [&](const Phrase& phrase) {
      return std::find(changed.begin(), changed.end(), phrase.y) != changed.end();
    });
    said = Lines(fresh);
  }
  glyphs_ = std::move(glyphs);
  phrases_ = std::move(phrases);
  heard_ = true;
  return said;
}

void Narrator::Forget() {
  glyphs_.clear();
  phrases_.clear();
  heard_ = false;
}

}  // namespace spoken_screen
