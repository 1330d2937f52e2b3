// The BIOS's timer interrupt and its time-of-day service.
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace platform {

namespace {
namespace timer {
std::uint32_t ticksSinceMidnight = 0;
bool midnightPassed = false;
}  // namespace timer
}  // namespace

namespace detail {

void ResetTimer(std::uint32_t ticks) {
  timer::ticksSinceMidnight = ticks;
  timer::midnightPassed = false;
}

// The count runs from 0 to kTicksPerDay - 1; the tick that would reach kTicksPerDay restarts it
// and sets the midnight flag.
void BiosTimerInterrupt() {
  if (++timer::ticksSinceMidnight >= kTicksPerDay) {
    timer::ticksSinceMidnight = 0;
    timer::midnightPassed = true;
  }
  // End of interrupt, sent to the interrupt controller.
  OutPort(0x20, 0x20);
}

}  // namespace detail

void ReadTimeOfDay(std::uint32_t& ticks, bool& midnightPassed) {
  detail::Poll(PollKind::TimeRead);
  ticks = timer::ticksSinceMidnight;
  midnightPassed = timer::midnightPassed;
  // Reading clears the flag, so each midnight is reported to one caller only.
  timer::midnightPassed = false;
}

}  // namespace platform
