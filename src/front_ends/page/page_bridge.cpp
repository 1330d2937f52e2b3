// The calls from the machine into the page's script. Each one finds its
// counterpart on Module.calcuvane (set up by page.js before the run starts).
#include "front_ends/page/page_bridge.h"

#include <emscripten.h>

namespace web_page {

namespace {

// clang-format off
EM_JS(void, JsShowPicture, (const std::uint8_t* rgba), {
  Module.calcuvane.showPicture(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
});
// The script gets a view into the program's memory, not a copy: 80 columns by 25 rows make 2000
// bytes, one a character. What it wants to keep after the call it has to copy.
EM_JS(void, JsShowTextScreen, (const char* characters, int columns, int rows), {
  Module.calcuvane.showText(HEAPU8.subarray(characters, characters + columns * rows), columns, rows);
});
EM_JS(void, JsNoteSplashShown, (), { Module.calcuvane.splashShown(); });
EM_JS(void, JsSetSpeaker, (int on, double frequency), { Module.calcuvane.speaker(on !== 0, frequency); });
EM_JS(int, JsNextKeyEvent, (), { return Module.calcuvane.nextKey(); });
// The program is suspended here until the script's promise settles, and the browser runs its own
// events meanwhile.
EM_ASYNC_JS(void, JsSleepUntilKeyOr, (int milliseconds), {
  await Module.calcuvane.sleepUntilKeyOr(milliseconds);
});
EM_JS(void, JsNoteWaitingForKey, (unsigned read), { Module.calcuvane.waitingForKey(read); });
EM_JS(void, JsConsoleSaid, (const char* text), { Module.calcuvane.said(UTF8ToString(text)); });
// Awaited so that the folder store opens the records only after the page has put them in place.
// The key is copied into a script string before the wait begins.
EM_ASYNC_JS(void, JsRecordsLockTaken, (const char* pupilKey), {
  await Module.calcuvane.recordsLockTaken(UTF8ToString(pupilKey));
});
// Also awaited: the guard in browser_records.cpp calls this from its destructor, so a look-up or
// save returns to the tutor only once the page has finished taking the changes.
EM_ASYNC_JS(void, JsRecordsLockReleasing, (), { await Module.calcuvane.recordsLockReleasing(); });
// Here slice makes a copy where the screen calls pass a view: the job's buffer is freed with the
// job, while the page may hold the document for longer.
EM_JS(void, JsPrintJobDone, (const std::uint8_t* bytes, std::size_t count), {
  Module.calcuvane.printed(HEAPU8.slice(bytes, bytes + count));
});
EM_JS(void, JsRunEnded, (int status, int scriptRanOut), { Module.calcuvane.ended(status, scriptRanOut !== 0); });
// clang-format on

}  // namespace

void ShowPicture(const std::uint8_t* rgba) { JsShowPicture(rgba); }
void ShowTextScreen(const char* characters, int columns, int rows) { JsShowTextScreen(characters, columns, rows); }
void NoteSplashShown() { JsNoteSplashShown(); }
void SetSpeaker(bool on, double frequency) { JsSetSpeaker(on ? 1 : 0, frequency); }
int NextKeyEvent() { return JsNextKeyEvent(); }
void SleepUntilKeyOr(int milliseconds) { JsSleepUntilKeyOr(milliseconds); }
void NoteWaitingForKey(std::uint32_t read) { JsNoteWaitingForKey(read); }
void ConsoleSaid(const char* text) { JsConsoleSaid(text); }
void RecordsLockTaken(const char* pupilKey) { JsRecordsLockTaken(pupilKey); }
void RecordsLockReleasing() { JsRecordsLockReleasing(); }
void PrintJobDone(const std::uint8_t* bytes, std::size_t count) { JsPrintJobDone(bytes, count); }
void RunEnded(int status, bool scriptRanOut) { JsRunEnded(status, scriptRanOut ? 1 : 0); }

}  // namespace web_page
