// The live clock as every front end reads it for the machine: a loop that
// keeps reading the same whole tick (a delay, a tone, the calibration) naps
// between reads instead of spinning, so the calibration counts about one
// read a millisecond and a browser gets the moment to draw and hand over keys.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/front_end.h"

namespace runner {

class TickReader {
 public:
  // read(): the ticks now; nap(): a millisecond's pause.
  template <class Reading, class Napping>
  double Read(platform::PollKind kind, Reading read, Napping nap) {
    double ticks = read();
    auto whole = static_cast<std::int64_t>(std::floor(ticks));
    if (kind != platform::PollKind::BlockingRead && whole == lastWholeTick_) {
      nap();
      ticks = read();
      whole = static_cast<std::int64_t>(std::floor(ticks));
    }
    lastWholeTick_ = whole;
    return ticks;
  }
  // The tick a scripted run left off at, so the live clock naps from there.
  void Passed(double ticks) { lastWholeTick_ = static_cast<std::int64_t>(std::floor(ticks)); }

 private:
  std::int64_t lastWholeTick_ = -1;
};

}  // namespace runner
