// Tones on the PC speaker through timer channel 2.
#include "input/input.h"
#include "platform/machine.h"

namespace input {
namespace {
constexpr std::uint32_t kTimerClock = 1193182;
constexpr std::uint16_t kLowestTone = 18;  // the divisor would not fit in 16 bits
}  // namespace

void SpeakerOn(std::uint16_t frequency) {
  if (frequency <= kLowestTone) return;
  const std::uint32_t divisor = kTimerClock / frequency;
  platform::OutPort(0x43, 0xB6);
  platform::OutPort(0x42, static_cast<std::uint8_t>(divisor & 0xFF));
  platform::OutPort(0x42, static_cast<std::uint8_t>(divisor >> 8));
  platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) | 0x03));
}

void SpeakerOff() { platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) & 0xFC)); }

// The empty loop after the tone keeps consecutive tones apart as separate notes.
void Tone(std::uint16_t frequency, std::uint8_t ticks) {
  SpeakerOn(frequency);
  const std::uint32_t end = ReadTicks() + ticks;
  while (ReadTicks() <= end) {}
  SpeakerOff();
  platform::EmptyLoop(delayLoopCount);
}

void ChimeRight() {
  if (!soundOn) return;
  Tone(440, 0);
  Tone(880, 0);
}

}  // namespace input
