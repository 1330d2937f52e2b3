#include "front_ends/window/window_front_end.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/machine_control.h"
#include "front_ends/window/key_input.h"

namespace sdl_window {

namespace {

using namespace std::chrono_literals;

constexpr auto kFrame = 16ms;              // about 60 pictures a second at most
constexpr auto kPumpEvery = 10ms;          // how often a busy tutor still hears the window
constexpr auto kSameTickNap = 1ms;         // a delay loop reading the same tick again
constexpr auto kEmptyIteration = 40us;     // one turn of the empty loop after a tone
constexpr auto kLongestGap = 50ms;         // however the loop was calibrated
constexpr double kDissolveSeconds = 0.5;   // the splash reveals itself over this long

bool TextScreenHasWords() {
  const char* text = platform::TextScreen();
  for (int i = 0; i < platform::kTextColumns * platform::kTextRows; ++i) {
    if (text[i] != ' ' && text[i] != '\0') return true;
  }
  return false;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(ScreenView& view, SpeakerAudio& audio)
    : view_(view), audio_(audio), liveStart_(Clock::now()) {}

void WindowFrontEnd::UseScript(std::unique_ptr<platform::FrontEnd> script) { script_ = std::move(script); }

double WindowFrontEnd::LiveTicks() const {
  std::chrono::duration<double> since = Clock::now() - liveStart_;
  return liveBase_ + since.count() * platform::kTicksPerSecond;
}

double WindowFrontEnd::Now(platform::PollKind kind) {
  if (script_) return lastTicks_ = script_->Now(kind);
  double ticks = LiveTicks();
  auto whole = static_cast<std::int64_t>(std::floor(ticks));
  // A loop that keeps reading the same tick (a delay, a tone, the
  // calibration) naps between reads instead of spinning; the calibration
  // then counts about one read a millisecond.
  if (kind != platform::PollKind::BlockingRead && whole == lastWholeTick_) {
    std::this_thread::sleep_for(kSameTickNap);
    ticks = LiveTicks();
    whole = static_cast<std::int64_t>(std::floor(ticks));
  }
  lastWholeTick_ = whole;
  return lastTicks_ = ticks;
}

void WindowFrontEnd::WaitForKey() {
  Show(false);
  if (script_) {
    PumpEvents();
    EndIfClosed();
    try {
      script_->WaitForKey();
    } catch (const platform::MachineHalt& halt) {
      if (halt.status != 3) throw;
      ScriptRanOut();
    }
    return;
  }
  audio_.RestWhenQuiet();
  // Sleep until the next tick is due (the timer interrupt runs then) or
  // something happens in the window, whichever is first.
  double ticks = LiveTicks();
  double untilNextTick = (std::floor(ticks) + 1.0 - ticks) / platform::kTicksPerSecond;
  int milliseconds = std::max(1, static_cast<int>(std::ceil(untilNextTick * 1000.0)));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
    HandleEvent(event);
    PumpEvents();
  }
  EndIfClosed();
}

void WindowFrontEnd::ScriptRanOut() {
  // Live from here on, the clock going on from where the script left it.
  liveBase_ = lastTicks_;
  liveStart_ = Clock::now();
  lastWholeTick_ = static_cast<std::int64_t>(std::floor(lastTicks_));
  script_.reset();
}

void WindowFrontEnd::AfterPoll(platform::PollKind kind) {
  if (script_) script_->AfterPoll(kind);
  Clock::time_point now = Clock::now();
  if (now - lastPumped_ >= kPumpEvery) PumpEvents();
  ShowAtMostSixtyTimesASecond();
  EndIfClosed();
}

void WindowFrontEnd::SpeakerChanged(bool on, double frequency) {
  if (script_) script_->SpeakerChanged(on, frequency);
  audio_.Change(on, frequency);
}

void WindowFrontEnd::Present() { ShowAtMostSixtyTimesASecond(); }

void WindowFrontEnd::DissolveProgress(int wordsDone, int wordsTotal) {
  if (wordsTotal <= 0) return;
  Clock::time_point now = Clock::now();
  if (wordsDone <= dissolveDone_ || dissolveDone_ < 0) dissolveStart_ = now;   // a new dissolve
  dissolveDone_ = wordsDone >= wordsTotal ? -1 : wordsDone;
  if (wordsDone >= wordsTotal) {
    Show(false);
    return;
  }
  ShowAtMostSixtyTimesASecond();
  PumpEvents();   // a close is acted on at the next poll
  auto due = dissolveStart_ + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(kDissolveSeconds * wordsDone / wordsTotal));
  std::this_thread::sleep_until(due);
}

void WindowFrontEnd::EmptyLoop(std::uint32_t count) {
  if (script_) {
    script_->EmptyLoop(count);
    return;
  }
  auto gap = std::min<std::chrono::microseconds>(kEmptyIteration * static_cast<std::int64_t>(count), kLongestGap);
  std::this_thread::sleep_for(gap);
}

void WindowFrontEnd::ProgramEnded(int status) {
  if (script_) script_->ProgramEnded(status);
  audio_.Change(false, 0.0);
}

void WindowFrontEnd::HoldLastWords(int status) {
  if (closeRequested_) return;
  if (platform::VideoMode() != 4 && TextScreenHasWords()) {
    Show(false);
  } else if (status != 0) {
    // A failure told in graphics mode was wiped by the return to text mode;
    // its last screen still holds the message.
    view_.Show(platform::RenderLastGraphicsScreen());
  } else {
    return;
  }
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) return;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return;
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) return;
    if (event.type == SDL_WINDOWEVENT) view_.Repaint();
  }
}

void WindowFrontEnd::Show(bool evenIfSame) {
  lastShown_ = Clock::now();
  if (!platform::RenderScreenIfChanged(screen_) && !evenIfSame) return;
  view_.Show(screen_);
}

void WindowFrontEnd::ShowAtMostSixtyTimesASecond() {
  if (Clock::now() - lastShown_ >= kFrame) Show(false);
}

void WindowFrontEnd::PumpEvents() {
  lastPumped_ = Clock::now();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void WindowFrontEnd::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        view_.Repaint();
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      bool altEnter = key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0;
      if (key.sym == SDLK_F11 || altEnter) {
        if (event.key.repeat == 0) view_.ToggleFullscreen();
        break;
      }
      if (!script_) TypeNamedKey(event.key);
      break;
    }
    case SDL_KEYUP:
      if (!script_ && !(event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0))
        TypeNamedKey(event.key);
      break;
    case SDL_TEXTINPUT:
      if (!script_) TypeText(event.text.text);
      break;
    default:
      break;
  }
}

void WindowFrontEnd::EndIfClosed() {
  if (!closeRequested_ || ending_) return;
  // Closing the window is quitting: the same exit path, the same handlers.
  ending_ = true;
  dos::Exit(0);
}

}  // namespace sdl_window
