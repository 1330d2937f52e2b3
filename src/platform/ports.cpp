// The few I/O ports the program touches: the interrupt controller, timer
// channel 2 and the speaker gate, the keyboard controller.
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "platform/machine_internal.h"

namespace platform {

namespace {
namespace ports {
std::uint8_t port61 = 0;
std::uint16_t divisor = 0;  // 0 counts as 65536, as the timer chip takes it
std::uint8_t latchLow = 0;
bool expectHighByte = false;  // the lo/hi flip-flop of channel 2
bool speakerOn = false;
double speakerFrequency = 0.0;  // of the divisor, on or off
std::uint32_t endOfInterrupts = 0;
}  // namespace ports

constexpr double kTimerClock = 1193182.0;

double FrequencyOf(std::uint16_t divisor) { return kTimerClock / (divisor == 0 ? 65536.0 : divisor); }

// The speaker sounds while both the gate (bit 0) and the data bit (bit 1) are set.
void UpdateSpeaker(bool divisorChanged) {
  const bool on = (ports::port61 & 0x03) == 0x03;
  const bool gateChanged = on != ports::speakerOn;
  ports::speakerOn = on;
  ports::speakerFrequency = FrequencyOf(ports::divisor);
  // A new pitch while silent is not heard; it is told when the gate opens.
  if (gateChanged || (divisorChanged && on)) detail::Front().SpeakerChanged(on, ports::speakerFrequency);
}

}  // namespace

namespace detail {

void ResetPorts() {
  ports::port61 = 0;
  ports::divisor = 0;
  ports::latchLow = 0;
  ports::expectHighByte = false;
  ports::speakerOn = false;
  ports::speakerFrequency = FrequencyOf(0);
  ports::endOfInterrupts = 0;
}

}  // namespace detail

std::uint8_t InPort(std::uint16_t port) {
  switch (port) {
    case 0x60: return detail::KeyboardData();
    case 0x61: return ports::port61;
    default: return 0xFF;  // nothing answers
  }
}

void OutPort(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x20:
      if (value == 0x20) ++ports::endOfInterrupts;
      break;
    case 0x43:
      // Channel 2 command: the next two writes to 42h are the divisor, low byte first.
      if ((value & 0xC0) == 0x80) ports::expectHighByte = false;
      break;
    case 0x42:
      if (!ports::expectHighByte) {
        ports::latchLow = value;
        ports::expectHighByte = true;
      } else {
        const auto divisor = static_cast<std::uint16_t>(value << 8 | ports::latchLow);
        ports::expectHighByte = false;
        const bool changed = divisor != ports::divisor;
        ports::divisor = divisor;
        if (changed) UpdateSpeaker(true);
      }
      break;
    case 0x61:
      ports::port61 = value;
      UpdateSpeaker(false);
      break;
    default: break;
  }
}

bool SpeakerOn() { return ports::speakerOn; }
double SpeakerFrequency() { return ports::speakerFrequency; }
std::uint32_t EndOfInterruptCount() { return ports::endOfInterrupts; }

}  // namespace platform
