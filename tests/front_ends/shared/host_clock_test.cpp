// The computer's local time as the machine's start moment: every field in
// place, in the host's time zone, and the years a DOS calendar cannot hold
// refused with the machine left as it was.
#include "front_ends/shared/host_clock.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

// The host's time zone for one test, put back afterwards.
class InTimeZone {
 public:
  explicit InTimeZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) was_ = was, had_ = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~InTimeZone() {
    if (had_)
      ::setenv("TZ", was_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string was_;
  bool had_ = false;
};

TEST(HostClock, TheStartIsTheLocalDateAndTime) {
  struct Case {
    const char* zone;
    std::time_t moment;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {"UTC0", 1772446500, 2026, 3, 2, 10, 15, 0},     // 2026-03-02 10:15:00 UTC
      {"EST5", 1772446500, 2026, 3, 2, 5, 15, 0},      // five hours behind
      {"UTC0", 1767225599, 2025, 12, 31, 23, 59, 59},  // the last second of a year
      {"JST-9", 1767225599, 2026, 1, 1, 8, 59, 59},    // already the next day
  };
  for (const Case& c : cases) {
    InTimeZone zone(c.zone);
    platform::MachineConfig machine;
    ASSERT_TRUE(runner::StartAtHostTime(machine, c.moment)) << c.zone << " " << c.moment;
    EXPECT_EQ(machine.year, c.year);
    EXPECT_EQ(machine.month, c.month);
    EXPECT_EQ(machine.day, c.day);
    EXPECT_EQ(machine.hour, c.hour);
    EXPECT_EQ(machine.minute, c.minute);
    EXPECT_EQ(machine.second, c.second);
  }
}

// The history's times carry the host's offset east of UTC.
TEST(HostClock, TheOffsetFromUtcIsTold) {
  const std::pair<const char*, int> cases[] = {{"UTC0", 0}, {"EST5", -300}, {"JST-9", 540}, {"IST-5:30", 330}};
  for (const auto& [name, minutes] : cases) {
    InTimeZone zone(name);
    platform::MachineConfig machine;
    ASSERT_TRUE(runner::StartAtHostTime(machine, 1772446500));
    EXPECT_EQ(machine.utcOffsetMinutes, minutes) << name;
  }
}

TEST(HostClock, YearsADosCalendarCannotHoldLeaveTheMachineAsItWas) {
  InTimeZone zone("UTC0");
  for (const std::time_t moment : {std::time_t{315532799}, std::time_t{4102444800}}) {  // 1979-12-31, 2100-01-01
    platform::MachineConfig machine;
    EXPECT_FALSE(runner::StartAtHostTime(machine, moment)) << moment;
    EXPECT_EQ(machine.year, platform::MachineConfig{}.year);
    EXPECT_EQ(machine.hour, platform::MachineConfig{}.hour);
  }
}

}  // namespace
