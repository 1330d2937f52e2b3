// The parts of the input's start state, each kept by the file that owns it;
// ResetInput puts them all back.
#pragma once

namespace input::detail {

void ResetHooks();   // no vector saved, no callback, countdown 0, sound off
void ResetTicks();   // no midnight seen yet, delayLoopCount 0
void ResetMelody();  // the tune at its first note, silent
void ResetCursor();  // no cursor up, blink phase 0

}  // namespace input::detail
