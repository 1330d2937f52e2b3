// The stand-in PC shown in a window: real time, the pupil's keys, the
// speaker on the host's sound. While the tutor waits for a key, the window
// sleeps until the next tick at which the timer changes what the pupil sees
// or hears (the blink, the tune), or the next event, so waiting costs nothing;
// the ticks that only count are run when it wakes.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "front_ends/shared/script_seat.h"
#include "front_ends/shared/tick_reader.h"
#include "front_ends/window/screen_view.h"
#include "front_ends/window/speaker_audio.h"
#include "front_ends/window/timer_forecast.h"
#include "platform/front_end.h"
#include "platform/machine.h"
#include "platform/machine_control.h"

namespace sdl_window {

class WindowFrontEnd : public platform::FrontEnd {
 public:
  using Clock = std::chrono::steady_clock;

  WindowFrontEnd(ScreenView& view, SpeakerAudio& audio);

  // For tests: keys and time come from a key script on the virtual clock
  // until it runs out; from then on the window runs live, on real time.
  void UseScript(platform::ScriptSeat script) { script_ = std::move(script); }

  double Now(platform::PollKind kind) override;
  void WaitForKey() override;
  void AfterPoll(platform::PollKind kind) override;
  void SpeakerChanged(bool on, double frequency) override;
  void Present() override;
  void DissolveProgress(int wordsDone, int wordsTotal) override;
  void EmptyLoop(std::uint32_t count) override;
  void ProgramEnded(int status) override;

  // After the program ended: a text screen with something on it (a fatal
  // message), or the last picture of a program that failed, stays until a
  // key or the window's close.
  void HoldLastWords(int status);

 private:
  double LiveTicks() const;
  Clock::time_point TimeOfTick(double ticks) const;
  void SleepUntilSomethingCanChange();
  void LookAhead(std::int64_t tick);
  static void BecomeTwin(void* self);
  void Show(bool evenIfSame);
  void ShowAtMostSixtyTimesASecond();
  void HandleEvent(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void PumpEvents();
  void EndIfClosed();
  // The script ran out: live from here on, the clock going on from where the script left it.
  void GoLive();

  ScreenView& view_;
  SpeakerAudio& audio_;
  platform::ScriptSeat script_{platform::ScriptSeat::WhenItRunsOut::GoOnLive};

  // Live time: ticks = liveBase_ + seconds since liveStart_ x 18.2065.
  Clock::time_point liveStart_;
  double liveBase_ = 0.0;
  double lastTicks_ = 0.0;
  runner::TickReader ticks_;

  Clock::time_point lastShown_{};
  Clock::time_point lastPumped_{};
  platform::ScreenImage screen_;  // as the window shows it

  Clock::time_point dissolveStart_{};
  int dissolveDone_ = -1;

  // When the timer will next change something, while no key comes; asked
  // anew at each blocking read and after every key.
  TimerForecast forecast_;
  std::uint32_t forecastRead_ = 0;
  bool twin_ = false;  // this process is the twin that makes the forecast

  bool closeRequested_ = false;
  bool ending_ = false;
};

}  // namespace sdl_window
