#include "front_ends/window/window_front_end.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "front_ends/window/key_input.h"
#include "platform/machine_control.h"

namespace sdl_window {

namespace {

using namespace std::chrono_literals;

constexpr auto kFrame = 16ms;             // about 60 pictures a second at most
constexpr auto kPumpEvery = 10ms;         // how often a busy tutor still hears the window
constexpr auto kSameTickNap = 1ms;        // a delay loop reading the same tick again
constexpr auto kEmptyIteration = 40us;    // one turn of the empty loop after a tone
constexpr auto kLongestGap = 50ms;        // however the loop was calibrated
constexpr double kDissolveSeconds = 0.5;  // the splash reveals itself over this long
// How far the twin looks ahead, and how many changes it tells at most.
constexpr std::int64_t kLookAheadTicks = 546;  // 30 seconds
constexpr std::size_t kForecastChanges = 128;
// Without a forecast every tick may change something; a twin is asked again after so many.
constexpr std::int64_t kTicksWithoutForecast = 18;
// While a sound output is open it is checked this often, so that it can rest.
constexpr auto kSoundOpenCheck = 1s;

// Milliseconds for SDL's wait until a moment (just past it, so that the tick
// due then has come), 0 when it has passed.
int MillisecondsUntil(std::chrono::steady_clock::time_point until) {
  auto left = until - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return 0;
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count() + 1;
  return static_cast<int>(std::min<std::int64_t>(ms, 600000));
}

// Each of the next ticks, as a forecast that knows nothing.
TimerForecast EveryTick(std::int64_t from, std::int64_t count) {
  TimerForecast forecast;
  for (std::int64_t tick = from + 1; tick <= from + count; ++tick) forecast.changes.push_back(tick);
  forecast.lastTick = from + count;
  return forecast;
}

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

double WindowFrontEnd::LiveTicks() const {
  std::chrono::duration<double> since = Clock::now() - liveStart_;
  return liveBase_ + since.count() * platform::kTicksPerSecond;
}

WindowFrontEnd::Clock::time_point WindowFrontEnd::TimeOfTick(double ticks) const {
  return liveStart_ + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>((ticks - liveBase_) / platform::kTicksPerSecond));
}

double WindowFrontEnd::Now(platform::PollKind kind) {
  if (script_) return lastTicks_ = script_->Now(kind);
  return lastTicks_ = ticks_.Read(
             kind, [this] { return LiveTicks(); }, [] { std::this_thread::sleep_for(kSameTickNap); });
}

void WindowFrontEnd::WaitForKey() {
  if (twin_) return;
  Show(false);
  if (script_) {
    PumpEvents();
    EndIfClosed();
    if (!script_.WaitForKey()) GoLive();
    return;
  }
  audio_.RestWhenQuiet();
  SleepUntilSomethingCanChange();
  EndIfClosed();
}

// Sleeps until the next tick whose timer interrupt changes the screen or the
// speaker, or something happens in the window, whichever is first. The ticks
// passed meanwhile run when the machine next asks for the time.
void WindowFrontEnd::SleepUntilSomethingCanChange() {
  const auto tick = static_cast<std::int64_t>(std::floor(platform::TicksSincePowerOn()));
  if (!forecast_.Covers(tick) || forecastRead_ != platform::BlockingReadNumber()) LookAhead(tick);
  Clock::time_point until = TimeOfTick(static_cast<double>(forecast_.NextChangeAfter(tick)));
  if (!audio_.Resting()) until = std::min(until, Clock::now() + kSoundOpenCheck);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, MillisecondsUntil(until)) != 0) {
    HandleEvent(event);
    PumpEvents();
  }
}

void WindowFrontEnd::LookAhead(std::int64_t tick) {
  forecast_ = ForecastTimer(ForecastRequest{kLookAheadTicks, kForecastChanges, &WindowFrontEnd::BecomeTwin, this});
  if (forecast_.lastTick < tick) forecast_ = EveryTick(tick, kTicksWithoutForecast);
  forecastRead_ = platform::BlockingReadNumber();
}

// In the twin nothing may reach the window or the sound: they belong to the
// window's own process.
void WindowFrontEnd::BecomeTwin(void* self) { static_cast<WindowFrontEnd*>(self)->twin_ = true; }

void WindowFrontEnd::GoLive() {
  liveBase_ = lastTicks_;
  liveStart_ = Clock::now();
  ticks_.Passed(lastTicks_);
}

void WindowFrontEnd::AfterPoll(platform::PollKind kind) {
  if (twin_) return;
  if (script_) script_->AfterPoll(kind);
  Clock::time_point now = Clock::now();
  if (now - lastPumped_ >= kPumpEvery) PumpEvents();
  ShowAtMostSixtyTimesASecond();
  EndIfClosed();
}

void WindowFrontEnd::SpeakerChanged(bool on, double frequency) {
  if (twin_) return;
  if (script_) {
    script_->SpeakerChanged(on, frequency);
    audio_.Change(on, frequency);
    return;
  }
  // A change made by a timer tick that ran late is heard at its tick.
  audio_.Change(on, frequency, std::min(Clock::now(), TimeOfTick(platform::EventTicks())));
}

void WindowFrontEnd::Present() {
  if (!twin_) ShowAtMostSixtyTimesASecond();
}

void WindowFrontEnd::DissolveProgress(int wordsDone, int wordsTotal) {
  if (twin_ || wordsTotal <= 0) return;
  Clock::time_point now = Clock::now();
  if (wordsDone <= dissolveDone_ || dissolveDone_ < 0) dissolveStart_ = now;  // a new dissolve
  dissolveDone_ = wordsDone >= wordsTotal ? -1 : wordsDone;
  if (wordsDone >= wordsTotal) {
    Show(false);
    return;
  }
  ShowAtMostSixtyTimesASecond();
  PumpEvents();  // a close is acted on at the next poll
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
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        view_.Repaint();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: HandleKey(event); break;
    default: break;
  }
}

void WindowFrontEnd::HandleKey(const SDL_Event& event) {
  if (event.type != SDL_TEXTINPUT) {
    const SDL_Keysym& key = event.key.keysym;
    const bool altEnter = key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0;
    // F11 and Alt+Enter are the window's; the tutor never sees them.
    if (key.sym == SDLK_F11 || altEnter) {
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0) view_.ToggleFullscreen();
      return;
    }
  }
  if (script_) return;
  const bool typed = event.type == SDL_TEXTINPUT ? TypeText(event.text.text) : TypeNamedKey(event.key);
  // A key changes what the timer will do (F5 turns the tune on, a letter
  // moves the cursor): the forecast is asked for anew.
  if (typed) forecast_ = TimerForecast{};
}

void WindowFrontEnd::EndIfClosed() {
  if (!closeRequested_ || ending_) return;
  // Closing the window is quitting: the same exit path, the same handlers.
  ending_ = true;
  dos::Exit(0);
}

}  // namespace sdl_window
