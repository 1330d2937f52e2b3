// The DOS date and the calendar time: the start moment advanced by the
// ticks the machine has run, in local time; the offset from UTC is only told.
#include <cmath>

#include "platform/machine.h"
#include "platform/machine_control.h"
#include "platform/machine_internal.h"

namespace dos {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is taken to start in March, so January and February belong to the year before and a
  // leap day falls on its last day, shifting no other month.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 2000-03-01 gives era 5 and doe 0, so 5 * 146097 - 719468 = 11017 days.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Undoes DaysFromCivil with the same March-based year. The result must fit the 16-bit year of
// Date.
Date CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return Date{static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m)};
}

}  // namespace

std::int64_t CalendarTime() {
  const platform::MachineConfig& c = platform::detail::Config();
  const std::int64_t start =
      DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) * 86400 + c.hour * 3600LL +
      c.minute * 60LL + c.second;
  // Ticks become whole seconds, rounded down, so a second counts once it has fully passed.
  const auto elapsed = static_cast<std::int64_t>(std::floor(platform::TicksSincePowerOn() / platform::kTicksPerSecond));
  return start + elapsed;
}

int UtcOffsetMinutes() { return platform::detail::Config().utcOffsetMinutes; }

Date Today() {
  const std::int64_t seconds = CalendarTime();
  // Rounds towards earlier days. At -1 second this gives -(86400 / 86400) = -1, the last day of
  // 1969, where plain division would give 0.
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  return CivilFromDays(days);
}

}  // namespace dos
