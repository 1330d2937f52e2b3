// The screen in words for the page's screen reader switch: the page's
// script asks, at each wait for a key, what changed (for its live region)
// and the whole screen (for its text copy and for F2). Nothing is read
// while the switch is off: the glyph sheet is loaded at the first question.
#include <emscripten.h>

#include <optional>
#include <string>

#include "front_ends/shared/glyph_sheet.h"
#include "front_ends/shared/spoken_screen.h"
#include "platform/machine_control.h"

namespace {

std::optional<screen_reader::Reader> reader;
spoken_screen::Narrator narrator;
platform::ScreenImage screen;
std::string said;

// Hears the screen as it is now; what it said that is new.
std::string Hear() {
  if (!reader) {
    std::string error;
    reader = runner::LoadGlyphSheet(error);
  }
  platform::RenderLastGraphicsScreen(screen);
  return narrator.Changes(reader->Read(screen));
}

}  // namespace

extern "C" {

// What the screen says that it did not say when last asked (everything, the first time).
EMSCRIPTEN_KEEPALIVE const char* calcuvane_spoken_changes() {
  said = Hear();
  return said.c_str();
}

// The whole screen in reading order, as last heard.
EMSCRIPTEN_KEEPALIVE const char* calcuvane_spoken_whole() {
  said = narrator.Whole();
  return said.c_str();
}

// The switch was turned off: the next question hears the screen whole again.
EMSCRIPTEN_KEEPALIVE void calcuvane_spoken_forget() { narrator.Forget(); }

}  // extern "C"
