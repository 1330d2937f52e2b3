// What the tutor's machine asks of the page it runs in: the canvas, the
// speaker, the keyboard queue, printed jobs and the end of the program. The
// page's own script (page.js) answers each of these.
#pragma once

#include <cstddef>
#include <cstdint>

namespace web_page {

// A 320 x 200 picture, four bytes (red, green, blue, alpha) a pixel.
void ShowPicture(const std::uint8_t* rgba);
// The 80 x 25 text screen of mode 3.
void ShowTextScreen(const char* characters, int columns, int rows);
// The first picture of the splash is on the canvas (for the load benchmark).
void NoteSplashShown();

void SetSpeaker(bool on, double frequency);

// The next key event the pupil made, or -1 when none waits: a set-1 scan
// code (break codes with bit 7) or, for a typed character, 0x100 | ASCII.
int NextKeyEvent();
// Sleeps until a key event arrives or the milliseconds pass; yields to the
// browser either way.
void SleepUntilKeyOr(int milliseconds);
// A new blocking read waits for a key (its number counts the reads since
// power-on): the tutor is ready for the pupil's next key.
void NoteWaitingForKey(std::uint32_t read);

// The tutor's standard output (its messages), for the page that ends a
// failed run to say why.
void ConsoleSaid(const char* text);

// A look-up or save of the class's records begins: the page writes the
// records it keeps into the machine's studat.dat, for the pupil of the key
// ("LAST/FIRST" as PupilKeyText makes it; empty: no pupil in particular).
// Waits, the browser going on.
void RecordsLockTaken(const char* pupilKey);
// The look-up or save is over: the page keeps what the save changed.
void RecordsLockReleasing();

// A finished print job, the bytes as the printer received them.
void PrintJobDone(const std::uint8_t* bytes, std::size_t count);

// The run is over: status as the program left it, and whether a key script
// ran out (a test run that stops where the script ends).
void RunEnded(int status, bool scriptRanOut);

}  // namespace web_page
