// Power-on and the run of the program: the one place that knows the front end.
#include <cmath>
#include <cstdio>

#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace platform {

void FrontEnd::ConsoleOutput(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

namespace {

// Before power-on the machine talks to a front end that shows nothing and
// never has a key; a read that would wait ends the run instead of hanging.
class SilentFrontEnd : public FrontEnd {
 public:
  double Now(PollKind) override { return 0.0; }
  void WaitForKey() override { throw MachineHalt{3}; }
  void SpeakerChanged(bool, double) override {}
  void ConsoleOutput(const char*) override {}
};

namespace power {
SilentFrontEnd silent;
FrontEnd* front = &silent;
MachineConfig config;
double ticksSincePowerOn = 0.0;
double timerTick = -1.0;  // the tick whose INT 8 is running, or -1 outside it
}  // namespace power

// Ticks from the start time's midnight to the start time itself.
std::uint32_t StartTick(const MachineConfig& c) {
  const long seconds = static_cast<long>(c.hour) * 3600L + c.minute * 60L + c.second;
  const double ticks = std::floor(static_cast<double>(seconds) * kTicksPerSecond);
  const auto tick = static_cast<std::uint32_t>(ticks < 0 ? 0 : ticks);
  return tick < kTicksPerDay ? tick : kTicksPerDay - 1;
}

}  // namespace

namespace detail {

FrontEnd& Front() { return *power::front; }
const MachineConfig& Config() { return power::config; }

void EnterTimerTick(double tick) { power::timerTick = tick; }
void LeaveTimerTick() { power::timerTick = -1.0; }

void NoteTime(double ticks) {
  // The machine's clock never runs backwards, whatever a front end reports.
  if (ticks > power::ticksSincePowerOn) power::ticksSincePowerOn = ticks;
}

}  // namespace detail

void PowerOn(FrontEnd& frontEnd, const MachineConfig& config) {
  power::front = &frontEnd;
  power::config = config;
  power::ticksSincePowerOn = 0.0;
  power::timerTick = -1.0;
  detail::ResetVideo();
  detail::ResetPorts();
  detail::ResetInterrupts();
  detail::ResetTimer(StartTick(config));
  detail::ResetKeyboard();
  detail::ResetDos();
}

const std::string& CurrentDirectory() { return power::config.directory; }
records::ClassRecords* HandedInRecords() { return power::config.records; }

double TicksSincePowerOn() { return power::ticksSincePowerOn; }

double EventTicks() { return power::timerTick >= 0.0 ? power::timerTick : power::ticksSincePowerOn; }

void EmptyLoop(std::uint32_t count) { power::front->EmptyLoop(count); }

void DissolveProgress(int wordsDone, int wordsTotal) { power::front->DissolveProgress(wordsDone, wordsTotal); }

}  // namespace platform
