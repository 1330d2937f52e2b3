// The BIOS keyboard: INT 9 turns scan codes into keys in a 15-key buffer,
// INT 16h hands them to the program.
#include <array>

#include "platform/machine.h"
#include "platform/machine_internal.h"
#include "platform/scan_codes.h"

namespace platform {

namespace {
namespace keyboard {
// A ring of 16 words, one always empty: 15 keys, as in the BIOS data area.
constexpr int kRing = 16;
std::array<std::uint16_t, kRing> ring{};
int head = 0;
int tail = 0;
bool leftShift = false;
bool rightShift = false;
std::uint8_t port60 = 0;
std::uint32_t blockingReads = 0;
}  // namespace keyboard

bool BufferEmpty() { return keyboard::head == keyboard::tail; }

void PutInBuffer(std::uint16_t key) {
  const int next = (keyboard::tail + 1) % keyboard::kRing;
  if (next == keyboard::head) return;  // full: the key is lost, as on a PC
  keyboard::ring[keyboard::tail] = key;
  keyboard::tail = next;
}

std::uint16_t TakeFromBuffer() {
  const std::uint16_t key = keyboard::ring[keyboard::head];
  keyboard::head = (keyboard::head + 1) % keyboard::kRing;
  return key;
}

// The key a make code gives with the current Shift state; 0 for none.
std::uint16_t Translate(std::uint8_t code) {
  const KeyCap& cap = KeyCapFor(code);
  if (!cap.present) return 0;
  const bool shift = keyboard::leftShift || keyboard::rightShift;
  std::uint8_t scan = code;
  if (shift && cap.shiftedScan != 0) scan = cap.shiftedScan;
  const std::uint8_t ascii = shift ? cap.shifted : cap.normal;
  return static_cast<std::uint16_t>(scan << 8 | ascii);
}

void AcknowledgeKeyboard() {
  const std::uint8_t value = InPort(0x61);
  OutPort(0x61, static_cast<std::uint8_t>(value | 0x80));
  OutPort(0x61, value);
}

}  // namespace

namespace detail {

void ResetKeyboard() {
  keyboard::head = keyboard::tail = 0;
  keyboard::leftShift = keyboard::rightShift = false;
  keyboard::port60 = 0;
  keyboard::blockingReads = 0;
}

void LatchScanCode(std::uint8_t code) { keyboard::port60 = code; }

std::uint8_t KeyboardData() { return keyboard::port60; }

void BiosKeyboardInterrupt() {
  const std::uint8_t code = InPort(0x60);
  const bool release = (code & kBreakBit) != 0;
  const auto make = static_cast<std::uint8_t>(code & ~kBreakBit);
  if (make == kLeftShift) {
    keyboard::leftShift = !release;
  } else if (make == kRightShift) {
    keyboard::rightShift = !release;
  } else if (!release) {
    if (const std::uint16_t key = Translate(make)) PutInBuffer(key);
  }
  AcknowledgeKeyboard();
  OutPort(0x20, 0x20);
}

}  // namespace detail

bool KeyAvailable(std::uint16_t* key) {
  detail::Poll(PollKind::KeyPoll);
  if (BufferEmpty()) return false;
  if (key) *key = keyboard::ring[keyboard::head];
  return true;
}

std::uint16_t ReadKey() {
  detail::Poll(PollKind::BlockingRead);
  if (BufferEmpty()) {
    ++keyboard::blockingReads;
    while (BufferEmpty()) {
      detail::Front().WaitForKey();
      detail::NoteTime(detail::Front().Now(PollKind::BlockingRead));
      detail::RunDueInterrupts();
    }
  }
  return TakeFromBuffer();
}

std::uint32_t BlockingReadNumber() { return keyboard::blockingReads; }

}  // namespace platform
