// The computer's local time as the machine's start moment.
#include "front_ends/shared/host_clock.h"

namespace runner {

bool StartAtHostTime(platform::MachineConfig& machine, std::time_t now) {
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return false;
  const int year = local.tm_year + 1900;
  if (year < 1980 || year > 2099) return false;
  machine.year = year;
  machine.month = local.tm_mon + 1;
  machine.day = local.tm_mday;
  machine.hour = local.tm_hour;
  machine.minute = local.tm_min;
  // A leap second (60) is the last second of its minute to a DOS clock.
  machine.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  machine.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return true;
}

bool StartAtHostTime(platform::MachineConfig& machine) { return StartAtHostTime(machine, std::time(nullptr)); }

}  // namespace runner
