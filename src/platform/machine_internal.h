// What the pieces of the stand-in PC share among themselves. Not for the
// tutor, not for front ends.
#pragma once

#include <cstdint>
#include <string>

#include "platform/front_end.h"
#include "platform/machine_control.h"

namespace platform::detail {

// The front end the machine was powered on with (a silent one before that).
FrontEnd& Front();
const MachineConfig& Config();

// A poll point: ask the front end for the time, run the interrupts due.
void Poll(PollKind kind);
// Runs the timer interrupts for the ticks passed and the keyboard interrupt
// for every scan code waiting; does nothing when called from inside one.
void RunDueInterrupts();
bool ScanCodesWaiting();
// The time the front end last reported, in ticks since power-on.
void NoteTime(double ticks);
// While INT 8 of a tick runs, what it does (the speaker) happens at that tick.
void EnterTimerTick(double tick);
void LeaveTimerTick();

// Power-on state of each group.
void ResetVideo();
void ResetPorts();
void ResetInterrupts();
void ResetTimer(std::uint32_t ticksSinceMidnight);
void ResetKeyboard();
void ResetDos();
void ResetExit();
void ResetCriticalError();
void ResetTemporaryNames();

// DOS names on the host.
enum class DosDevice { None, Printer, Null };
DosDevice DeviceNamed(const char* dosName);
// The host path of a DOS name: each component matched without regard to
// case in the current directory (an exact match first); components that do
// not exist stay as given. A name starting with '/' is a host path already.
std::string HostPath(const char* dosName);

// The BIOS's own interrupt handlers, in the vectors at power-on.
void BiosTimerInterrupt();
void BiosKeyboardInterrupt();

// The scan code the keyboard controller holds for port 60h.
void LatchScanCode(std::uint8_t code);
std::uint8_t KeyboardData();

}  // namespace platform::detail
