// Key waits and prompts, delays and tones, the interrupt hooks, and the timer callback with the cursor blink and
// the background melody.
#pragma once

#include <cstdint>

#include "input/input_state.h"
#include "platform/machine.h"

namespace input {

// ---- flags shared with the interrupt routines (all 0 at start-up) ------------------
inline volatile std::uint16_t& tickCountdown = state.tickCountdown;
inline void (*volatile& tickCallback)() = state.tickCallback;
inline volatile std::uint8_t& soundOn = state.soundOn;
inline volatile std::uint8_t& melodyEnabled = state.melodyEnabled;

// ---- hooks ---------------------------------------------------------------------------
void InstallTimerHook(void (*callback)());
void RemoveTimerHook();
void InstallKeyboardHook();
void RemoveKeyboardHook();
void TimerIsr();
void KeyboardIsr();

// ---- the entry cursor: its place and blink, shared with the timer callback ----------
inline std::int16_t& cursorX = state.cursorX;
inline std::int16_t& cursorY = state.cursorY;
inline volatile std::uint8_t& cursorBlinking = state.cursorBlinking;
inline volatile std::uint8_t& blinkPhase = state.blinkPhase;
void ShowCursor(std::int16_t x, std::int16_t y);
void HideCursor(std::uint8_t colour);

// ---- key waits, delays, tones ---------------------------------------------------------
inline std::uint32_t& delayLoopCount = state.delayLoopCount;

char GetKey(const char* allowed);
void DiscardKeys();
char PromptKey(float column, const char* prompt, const char* allowed, std::int16_t style, int framed);
char PromptKeyInverse(float column, const char* prompt, const char* allowed, std::int16_t style, int framed);
void EnterText(std::uint8_t row, std::uint8_t pixelOffset, std::uint8_t column, const char* prompt, char* buffer,
               int maxLength);
std::uint32_t ReadTicks();
void Delay(float seconds);
void DelayOrKey(float seconds);
void CalibrateDelay();
void Tone(std::uint16_t frequency, std::uint8_t ticks);
void SpeakerOn(std::uint16_t frequency);
void SpeakerOff();
void ChimeRight();

// ---- timer callback and melody --------------------------------------------------------
struct MelodyNote {
  std::uint16_t frequency;
  std::uint16_t duration;
};
constexpr int kMelodyLength = 97;
extern const MelodyNote melody[kMelodyLength];
inline volatile std::uint16_t& noteIndex = state.noteIndex;
inline volatile std::uint8_t& noteSounding = state.noteSounding;

void TimerTick();
void EnableMelody();
void StopMelody();

// ---- the state each run of the program starts from -------------------------------------
// InputState's start values: no vector saved, no callback, countdown 0; no
// midnight seen, delayLoopCount 0; the tune at its first note, silent; sound
// off; no cursor up.
void ResetInput();

}  // namespace input
