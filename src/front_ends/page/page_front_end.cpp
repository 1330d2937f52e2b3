#include "front_ends/page/page_front_end.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "front_ends/page/page_bridge.h"
#include "front_ends/page/screen_colours.h"
#include "platform/machine_control.h"
#include "platform/scan_codes.h"

namespace web_page {

namespace {

constexpr double kFrameMs = 16.0;           // about 60 pictures a second at most
constexpr int kSameTickNapMs = 1;           // a delay loop reading the same tick again
constexpr double kEmptyIterationMs = 0.04;  // one turn of the empty loop after a tone
constexpr double kLongestGapMs = 50.0;      // however the loop was calibrated
constexpr double kDissolveMs = 500.0;       // the splash reveals itself over this long
constexpr double kShortestNapMs = 4.0;      // the browser's timers are no finer
constexpr int kCharacterEvent = 0x100;
// A wait in which nothing seen or heard has changed for this long shows
// nothing that the timer drives (the cursor blinks every few ticks, the tune
// changes note within half a second): it sleeps until a key comes, waking
// only now and then. The ticks that pass meanwhile run when it wakes, before
// the key, as they would have run one by one.
constexpr double kQuietMs = 1000.0;
constexpr int kQuietNapMs = 5000;
// Until it first shows a picture, the machine's clock is the headless
// machine's: every read of the time or the keys moves it on by 1/64 tick,
// without waiting. Nothing can be seen or heard of the start-up, and its
// calibration of the delay loop, which counts the reads in two ticks, ends at
// once with the headless machine's count instead of two ticks after the page
// has loaded. From the first picture on, the clock is real time.
constexpr double kStartUpTicksPerRead = 1.0 / 64.0;

}  // namespace

PageFrontEnd::PageFrontEnd() = default;

void PageFrontEnd::UseScript(platform::ScriptSeat script) { script_ = std::move(script); }

int PageFrontEnd::Run(void (*entry)()) {
  const int status = script_.Run(entry);
  const bool scriptRanOut = script_ && status == platform::kStatusScriptEnded;
  SpeakerChanged(false, 0.0);
  // The last picture stays for a script that ran out; after the program's own
  // end the page says so instead.
  if (platform::VideoMode() == 4 || scriptRanOut) {
    ShowPicture(ScreenColours(platform::RenderLastGraphicsScreen()));
  } else {
    Show(false);
  }
  RunEnded(status, scriptRanOut);
  return status;
}

double PageFrontEnd::LiveTicks() const {
  if (!live_) return startUpTicks_;
  return startUpTicks_ + (emscripten_get_now() - liveStartMs_) / 1000.0 * platform::kTicksPerSecond;
}

void PageFrontEnd::GoLive() {
  if (live_) return;
  live_ = true;
  liveStartMs_ = emscripten_get_now();
}

double PageFrontEnd::Now(platform::PollKind kind) {
  if (script_) return script_->Now(kind);
  if (!live_) {
    startUpTicks_ += kStartUpTicksPerRead;
    return startUpTicks_;
  }
  return ticks_.Read(
      kind, [this] { return LiveTicks(); }, [] { emscripten_sleep(kSameTickNapMs); });
}

void PageFrontEnd::WaitForKey() {
  GoLive();
  const bool changed = Show(false);
  const double now = emscripten_get_now();
  const std::uint32_t read = platform::BlockingReadNumber();
  if (read != waitingRead_) {
    waitingRead_ = read;
    NoteWaitingForKey(read);
  }
  if (changed || read != quietRead_) {
    quietRead_ = read;
    quietSinceMs_ = now;
  }
  if (script_) {
    TakeKeys();  // the pupil's own keys do not mix into a script
    emscripten_sleep(0);
    script_.WaitForKey();
    return;
  }
  SleepUntilKeyOr(now - quietSinceMs_ >= kQuietMs ? kQuietNapMs : MsToNextTick());
  TakeKeys();
}

// At least a millisecond: the timer interrupt runs once the tick is due.
int PageFrontEnd::MsToNextTick() const {
  const double ticks = LiveTicks();
  const double ms = (std::floor(ticks) + 1.0 - ticks) / platform::kTicksPerSecond * 1000.0;
  return std::max(1, static_cast<int>(std::ceil(ms)));
}

void PageFrontEnd::AfterPoll(platform::PollKind kind) {
  if (script_) {
    script_->AfterPoll(kind);
    return;
  }
  TakeKeys();
  ShowAtMostSixtyTimesASecond();
}

void PageFrontEnd::TakeKeys() {
  for (int event = NextKeyEvent(); event >= 0; event = NextKeyEvent()) {
    if (script_) continue;
    if (event & kCharacterEvent) {
      platform::TypeCharacter(static_cast<char>(event & 0x7F));
    } else {
      platform::TypeScanCode(static_cast<std::uint8_t>(event));
    }
  }
}

void PageFrontEnd::SpeakerChanged(bool on, double frequency) {
  if (script_) script_->SpeakerChanged(on, frequency);
  GoLive();
  quietSinceMs_ = emscripten_get_now();
  SetSpeaker(on, frequency);
}

void PageFrontEnd::Present() {
  if (!script_) ShowAtMostSixtyTimesASecond();
}

void PageFrontEnd::DissolveProgress(int wordsDone, int wordsTotal) {
  if (!splashNoted_ && wordsDone > 0) {
    Show(true);
    NoteSplashShown();
    splashNoted_ = true;
  }
  if (script_ || wordsTotal <= 0) return;
  const double now = emscripten_get_now();
  if (wordsDone <= dissolveDone_ || dissolveDone_ < 0) dissolveStartMs_ = now;  // a new dissolve
  dissolveDone_ = wordsDone >= wordsTotal ? -1 : wordsDone;
  if (wordsDone >= wordsTotal) {
    Show(false);
    return;
  }
  ShowAtMostSixtyTimesASecond();
  const double due = dissolveStartMs_ + kDissolveMs * wordsDone / wordsTotal;
  // Naps shorter than the browser's timers would only make the dissolve late.
  if (due - now >= kShortestNapMs) emscripten_sleep(static_cast<unsigned>(due - now));
}

void PageFrontEnd::EmptyLoop(std::uint32_t count) {
  if (script_) {
    script_->EmptyLoop(count);
    return;
  }
  const double gap = std::min(kEmptyIterationMs * count, kLongestGapMs);
  emscripten_sleep(static_cast<unsigned>(std::max(1.0, gap)));
}

void PageFrontEnd::ConsoleOutput(const char* text) {
  if (script_) {
    script_->ConsoleOutput(text);
  } else {
    FrontEnd::ConsoleOutput(text);
  }
  ConsoleSaid(text);
}

void PageFrontEnd::ProgramEnded(int status) {
  if (script_) script_->ProgramEnded(status);
  SetSpeaker(false, 0.0);
}

bool PageFrontEnd::Show(bool evenIfSame) {
  lastShownMs_ = emscripten_get_now();
  const bool graphics = platform::VideoMode() == 4;
  if (graphics) GoLive();
  if (!platform::RenderScreenIfChanged(screen_) && !evenIfSame) return false;
  if (graphics) {
    ShowPicture(ScreenColours(screen_));
  } else {
    // The page shows the text screen as text, which a person can select.
    ShowTextScreen(platform::TextScreen(), platform::kTextColumns, platform::kTextRows);
  }
  return true;
}

void PageFrontEnd::ShowAtMostSixtyTimesASecond() {
  if (emscripten_get_now() - lastShownMs_ >= kFrameMs) Show(false);
}

}  // namespace web_page
