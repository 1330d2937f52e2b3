// While the tutor waits for a key, the timer interrupt is all that can still
// change what the pupil sees or hears (the cursor's blink, the tune), and
// what it does depends only on the machine's state and the clock. So a twin
// of the machine (a copy of this process) can run the clock on, tick by
// tick, and say at which ticks the screen or the speaker will change if no
// key comes; the window sleeps until the first of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sdl_window {

struct TimerForecast {
  std::vector<std::int64_t> changes;  // whole ticks since power-on, ascending
  std::int64_t lastTick = -1;         // the last tick the twin ran; -1: no forecast

  bool Covers(std::int64_t tick) const { return lastTick >= 0 && tick < lastTick; }
  // The first tick after `tick` at which something changes, or the last tick
  // looked at (from there on nothing is known).
  std::int64_t NextChangeAfter(std::int64_t tick) const;
};

struct ForecastRequest {
  std::int64_t ticks = 0;   // how far to look ahead
  std::size_t changes = 0;  // stop after so many
  // Runs first in the twin: whatever would reach the window or the sound
  // from there must go nowhere.
  void (*quieten)(void* context) = nullptr;
  void* context = nullptr;
};

// Asks a twin of the machine, from the machine's clock now. No forecast
// (lastTick -1) when no twin could be made or it did not answer in time.
TimerForecast ForecastTimer(const ForecastRequest& request);

// What the twin does, in this process: runs the clock on from the current
// tick and notes the ticks that change the screen, the speaker or the
// interrupt vectors. The machine is left at the last tick it ran.
TimerForecast RunClockAhead(std::int64_t ticks, std::size_t changes);

}  // namespace sdl_window
