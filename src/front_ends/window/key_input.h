// Keys as the pupil's keyboard layout means them, turned into what a PC
// keyboard with the US layout would send for them: set-1 make and break
// codes, with Shift around the characters that need it.
#pragma once

#include <SDL.h>

namespace sdl_window {

// Enter, Esc, Backspace, Tab and F1 to F10 by their key: make on press (and
// on every repeat), break on release. False for every other key, whose
// character (if any) arrives as text.
bool TypeNamedKey(const SDL_KeyboardEvent& key);

// The characters the layout produced (UTF-8). Each one with a key on the US
// keyboard is typed as a press and release; others have no key and are
// dropped. True when something was typed.
bool TypeText(const char* text);

}  // namespace sdl_window
