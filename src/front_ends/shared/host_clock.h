// The machine's start moment as a PC's: the computer's local date and time.
// A pupil's tutor starts on the right day, and its problems are seeded from
// that moment, so two tutors started seconds apart pose different problems.
// The ticks that follow come from the front end's monotonic clock, so a
// host clock set back never stalls the machine.
#pragma once

#include <ctime>

#include "platform/machine_control.h"

namespace runner {

// Sets machine's date and time to `now` in the host's local time zone.
// False, and machine unchanged, when that moment is outside the years a DOS
// calendar holds (1980 to 2099) or the host cannot say its local time.
bool StartAtHostTime(platform::MachineConfig& machine, std::time_t now);
bool StartAtHostTime(platform::MachineConfig& machine);

}  // namespace runner
