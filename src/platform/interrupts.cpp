// The interrupt vectors and the poll points at which interrupts are delivered.
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>

#include "platform/machine.h"
#include "platform/machine_control.h"
#include "platform/machine_internal.h"

namespace platform {

namespace {
namespace interrupts {
std::array<InterruptHandler, 256> vectors{};
std::deque<std::uint8_t> scanCodes;  // typed, not yet through INT 9
std::int64_t ticksDelivered = 0;     // whole ticks whose INT 8 has run
bool delivering = false;             // inside an interrupt: no nested delivery
}  // namespace interrupts

void CallVector(std::uint8_t number) {
  if (InterruptHandler handler = interrupts::vectors[number]) handler();
}

// Clears the delivering flag however the handler leaves (a halt is thrown
// through it when a front end stops the machine).
struct DeliveryGuard {
  DeliveryGuard() { interrupts::delivering = true; }
  ~DeliveryGuard() {
    interrupts::delivering = false;
    detail::LeaveTimerTick();
  }
  DeliveryGuard(const DeliveryGuard&) = delete;
  DeliveryGuard& operator=(const DeliveryGuard&) = delete;
};
}  // namespace

InterruptHandler GetVector(std::uint8_t number) { return interrupts::vectors[number]; }

void SetVector(std::uint8_t number, InterruptHandler handler) { interrupts::vectors[number] = handler; }

void TypeScanCode(std::uint8_t code) { interrupts::scanCodes.push_back(code); }

namespace detail {

void ResetInterrupts() {
  interrupts::vectors.fill(nullptr);
  interrupts::vectors[8] = BiosTimerInterrupt;
  interrupts::vectors[9] = BiosKeyboardInterrupt;
  interrupts::scanCodes.clear();
  interrupts::ticksDelivered = 0;
  interrupts::delivering = false;
}

bool ScanCodesWaiting() { return !interrupts::scanCodes.empty(); }

void RunDueInterrupts() {
  if (interrupts::delivering) return;
  DeliveryGuard guard;
  const auto due = static_cast<std::int64_t>(std::floor(TicksSincePowerOn()));
  while (interrupts::ticksDelivered < due) {
    ++interrupts::ticksDelivered;
    EnterTimerTick(static_cast<double>(interrupts::ticksDelivered));
    CallVector(8);
  }
  LeaveTimerTick();
  while (!interrupts::scanCodes.empty()) {
    LatchScanCode(interrupts::scanCodes.front());
    interrupts::scanCodes.pop_front();
    CallVector(9);
  }
}

void Poll(PollKind kind) {
  NoteTime(Front().Now(kind));
  RunDueInterrupts();
  Front().AfterPoll(kind);
  // Keys the front end typed just now belong to this poll.
  if (ScanCodesWaiting()) RunDueInterrupts();
}

}  // namespace detail

void AdvanceClock(double ticks) {
  detail::NoteTime(ticks);
  detail::RunDueInterrupts();
}

}  // namespace platform
