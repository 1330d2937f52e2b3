// The timer callback: blinks the entry cursor while one is up, and otherwise
// steps the background tune, heard only while the main menu waits with the
// sound on.
#include "graphics/graphics.h"
#include "input/input.h"

namespace input {

void TimerTick() {
  if (cursorBlinking) {
    blinkPhase = static_cast<std::uint8_t>((blinkPhase + 1) % 4);
    gfx::DrawCursor(cursorX, cursorY, static_cast<std::uint8_t>(blinkPhase % 2));
    tickCountdown = 5;
  } else if (noteSounding) {
    SpeakerOff();
    noteSounding = 0;
    tickCountdown = 1;
  } else {
    const MelodyNote& note = melody[noteIndex % kMelodyLength];
    if (melodyEnabled && soundOn) SpeakerOn(note.frequency);
    noteSounding = 1;
    tickCountdown = note.duration;
    noteIndex = static_cast<std::uint16_t>((noteIndex + 1) % kMelodyLength);
  }
}

void EnableMelody() { melodyEnabled = 1; }

void StopMelody() {
  melodyEnabled = 0;
  noteSounding = 0;
  SpeakerOff();
}

}  // namespace input
