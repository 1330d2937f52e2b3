// The key script a window or a page may run on for tests, held one way for
// both: while it is seated, time and keys come from it on the virtual clock
// (so their screens can be compared with the runner's pixel for pixel). When
// it runs out at a blocking read, the run ends (the page) or goes on live
// from where the script left the clock (the window).
#pragma once

#include <memory>
#include <string>

#include "front_ends/shared/scripted_front_end.h"
#include "platform/front_end.h"

namespace platform {

class ScriptSeat {
 public:
  enum class WhenItRunsOut { EndTheRun, GoOnLive };
  explicit ScriptSeat(WhenItRunsOut whenItRunsOut) : whenItRunsOut_(whenItRunsOut) {}

  // Seats the script of a --keys argument. False with the reason when it cannot be read.
  bool Take(const std::string& keys, std::string& error);
  explicit operator bool() const { return script_ != nullptr; }
  ScriptedFrontEnd* operator->() const { return script_.get(); }

  // The script's blocking read. False when the script ran out there and the
  // front end goes on live: the script is let go. Any other end of the run
  // (or this one, for a front end whose run ends with the script) passes on.
  bool WaitForKey();

  // Runs the program: on the script's machine while one is seated.
  int Run(void (*entry)());

 private:
  WhenItRunsOut whenItRunsOut_;
  std::unique_ptr<ScriptedFrontEnd> script_;
};

}  // namespace platform
