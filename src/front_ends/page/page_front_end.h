// The stand-in PC shown in a browser page: real time from its first picture
// on (the start-up before it runs on the headless machine's clock), the
// pupil's keys, the speaker through the page's sound. While the tutor waits,
// the page sleeps until the next timer tick or the next key, and once nothing
// on the screen or from the speaker has changed for a while, until the next
// key: waiting costs next to nothing and the browser stays responsive.
#pragma once

#include <cstdint>
#include <memory>

#include "front_ends/shared/script_seat.h"
#include "front_ends/shared/tick_reader.h"
#include "platform/front_end.h"
#include "platform/machine.h"
#include "platform/machine_control.h"

namespace web_page {

class PageFrontEnd : public platform::FrontEnd {
 public:
  PageFrontEnd();

  // For tests: keys and time come from a key script on the virtual clock, and
  // the run stops where the script runs out (as the headless runner's does),
  // its last screen left on the canvas.
  void UseScript(platform::ScriptSeat script);

  // Runs the program to its end and tells the page how it ended.
  int Run(void (*entry)());

  double Now(platform::PollKind kind) override;
  void WaitForKey() override;
  void AfterPoll(platform::PollKind kind) override;
  void SpeakerChanged(bool on, double frequency) override;
  void Present() override;
  void DissolveProgress(int wordsDone, int wordsTotal) override;
  void EmptyLoop(std::uint32_t count) override;
  void ConsoleOutput(const char* text) override;
  void ProgramEnded(int status) override;

 private:
  double LiveTicks() const;
  // From now on the clock is real time.
  void GoLive();
  int MsToNextTick() const;
  // Shows the screen if it changed (or anyway); true when it showed one.
  bool Show(bool evenIfSame);
  void ShowAtMostSixtyTimesASecond();
  void TakeKeys();

  platform::ScriptSeat script_{platform::ScriptSeat::WhenItRunsOut::EndTheRun};

  bool live_ = false;
  double startUpTicks_ = 0.0;  // the clock when it went live
  double liveStartMs_ = 0.0;
  runner::TickReader ticks_;
  double lastShownMs_ = -1e9;

  std::uint32_t waitingRead_ = 0;  // the blocking read the page was told of
  std::uint32_t quietRead_ = 0;    // the read whose quiet is being timed
  double quietSinceMs_ = 0.0;      // nothing seen or heard changed since

  platform::ScreenImage screen_;  // as the page shows it

  double dissolveStartMs_ = 0.0;
  int dissolveDone_ = -1;
  bool splashNoted_ = false;
};

}  // namespace web_page
