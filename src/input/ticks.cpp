// The BIOS tick count and the waits built on it.
#include "input/input.h"
#include "platform/machine.h"

namespace input {

namespace {

// The ticks of a wait of so many seconds (18 a second), truncated; a
// negative wait is none, and a wait is never longer than a day.
std::uint32_t TicksFor(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  const float ticks = seconds * 18.0f;
  return ticks < float{platform::kTicksPerDay} ? static_cast<std::uint32_t>(ticks) : platform::kTicksPerDay;
}

}  // namespace

// A count that only goes up: each midnight adds a day for good, whether the
// BIOS flag tells of it or (when something else has read the flag first)
// the count falls back below its last value.
std::uint32_t ReadTicks() {
  std::uint32_t raw = 0;
  bool midnight = false;
  platform::ReadTimeOfDay(raw, midnight);
  if (midnight || raw < state.lastRawTicks) state.dayTicks += platform::kTicksPerDay;
  state.lastRawTicks = raw;
  return raw + state.dayTicks;
}

void Delay(float seconds) {
  const std::uint32_t end = ReadTicks() + TicksFor(seconds);
  while (ReadTicks() <= end) {}
}

void DelayOrKey(float seconds) {
  const std::uint32_t end = ReadTicks() + TicksFor(seconds);
  while (!platform::KeyAvailable() && ReadTicks() <= end) {}
  DiscardKeys();
}

// How many tick reads fit in two whole ticks: the length of the gap after a tone.
void CalibrateDelay() {
  delayLoopCount = 0;
  const std::uint32_t first = ReadTicks() + 1;
  while (ReadTicks() < first) {}
  while (ReadTicks() <= first + 1) ++delayLoopCount;
}

}  // namespace input
