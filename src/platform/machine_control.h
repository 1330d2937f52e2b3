// The front end's side of the stand-in PC: power it on, type keys, see its
// screen, run the tutor on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/mode4_layout.h"
#include "platform/front_end.h"
#include "platform/host_files.h"  // HostNameIn, for a front end that looks for a PAK folder before power-on

namespace records {
class ClassRecords;
}

namespace platform {

class HostDevices;

struct MachineConfig {
  std::string directory = ".";  // the DOS current directory on the host
  // Local date and time at power-on: the calendar time is that moment taken
  // as UTC, the tick count starts at the ticks since that midnight.
  int year = 2026, month = 1, day = 5, hour = 9, minute = 0, second = 0;
  // How far that local time is east of UTC, in minutes (0: the time is UTC).
  int utcOffsetMinutes = 0;
  // The printer and PDF devices of the host, owned by the front end; none: PRN never responds.
  HostDevices* devices = nullptr;
  // The class's records, owned by the front end; none: the folder store on
  // the current directory.
  records::ClassRecords* records = nullptr;
  // The host folder the DOS name PAK\ stands for; empty: the PAK folder of
  // the current directory. An installed tutor reads its pictures from here
  // while its records stay in the current directory.
  std::string dataDirectory{};
};

// Fresh machine: video memory zero, mode 3, the BIOS's own INT 8 and INT 9
// handlers in the vectors, empty key buffer, no at-exit handlers.
void PowerOn(FrontEnd& frontEnd, const MachineConfig& config);

// Runs entry (the tutor's main) until it ends. Returns its exit status.
int Run(void (*entry)());

// A key as the keyboard sends it: a set-1 scan code (make, or break with bit
// 7 set). It enters through INT 9 at the next poll point.
void TypeScanCode(std::uint8_t code);
// Set-1 make code of a character on a US keyboard, and whether Shift is
// needed; 0 when the character has no key.
std::uint8_t ScanCodeForChar(char ch, bool& shift);
// A character typed as a US keyboard sends it: Shift make around the key's
// make and break when the character needs it. False when it has no key.
bool TypeCharacter(char ch);

// The screen as the monitor shows it, in colour numbers: 320 x 200 in mode 4
// (0 to 3), 640 x 200 in mode 3 (the 80 x 25 characters in the teletype's
// 8 x 8 font, kTextInk on 0). Front ends show this instead of decoding video
// memory themselves.
struct ScreenImage {
  static constexpr int kHeight = 200;
  int width = 0;
  std::vector<std::uint8_t> pixels;  // width * kHeight, row after row

  const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
  bool operator==(const ScreenImage&) const = default;
};

// The colour of each colour number: the four of mode 4, then the light grey
// of text mode's characters.
constexpr std::uint8_t kTextInk = 4;
constexpr mode4_layout::Rgb kScreenPalette[] = {mode4_layout::kPalette[0],
                                                mode4_layout::kPalette[1],
                                                mode4_layout::kPalette[2],
                                                mode4_layout::kPalette[3],
                                                {0xAA, 0xAA, 0xAA}};
constexpr int kScreenColours = sizeof kScreenPalette / sizeof kScreenPalette[0];

// The screen now. The image keeps its storage from call to call.
void RenderScreen(ScreenImage& image);
ScreenImage RenderScreen();
// For the front end that shows the screen, at every frame: renders the screen
// into image and returns true when it differs from what this routine last
// rendered (always, the first time after power-on); returns false and leaves
// image be when it does not.
bool RenderScreenIfChanged(ScreenImage& image);
// The screen as last seen in mode 4 (the screen now while in mode 4): what a
// program that ended in text mode last drew.
void RenderLastGraphicsScreen(ScreenImage& image);
ScreenImage RenderLastGraphicsScreen();

// Ticks since power-on (as the front end last reported).
double TicksSincePowerOn();
// When the thing happening now happens: the tick whose timer interrupt is
// running (a timer may run late, at a later poll), else TicksSincePowerOn.
double EventTicks();

// The clock reaches `ticks` (it never runs back) and the interrupts then due
// run, as at a poll point, without asking the front end for the time. For a
// front end that looks ahead on a copy of the machine: with no key typed,
// the timer interrupts are all that can happen while the tutor waits.
void AdvanceClock(double ticks);

// Speaker state as the ports set it.
bool SpeakerOn();
double SpeakerFrequency();

// How many ReadKey calls have found the BIOS buffer empty since power-on: a
// front end's WaitForKey sees a new number when a new blocking read begins
// (and the same number while one read goes on waiting).
std::uint32_t BlockingReadNumber();

// End-of-interrupt commands (20h to port 20h) sent since power-on.
std::uint32_t EndOfInterruptCount();

}  // namespace platform
