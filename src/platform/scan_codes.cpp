// The US keyboard as the BIOS reads it: set-1 make codes to ASCII, and back.
#include <array>

#include "platform/machine_control.h"
#include "platform/scan_codes.h"

namespace platform {

namespace {

constexpr KeyCap None{false, 0, 0, 0};
constexpr KeyCap Key(char normal, char shifted) {
  return KeyCap{true, static_cast<std::uint8_t>(normal), static_cast<std::uint8_t>(shifted), 0};
}
// A key without ASCII (function and cursor keys); Shift may give another scan code.
constexpr KeyCap Extended(std::uint8_t shiftedScan = 0) { return KeyCap{true, 0, 0, shiftedScan}; }
// A keypad key: a cursor key, or its digit with Shift.
constexpr KeyCap Pad(char shifted) { return KeyCap{true, 0, static_cast<std::uint8_t>(shifted), 0}; }

constexpr std::array<KeyCap, kScanCodeCount> kKeys = {
    // clang-format off
    None,                                                         // 00
    Key('\x1b', '\x1b'),                                          // 01 Esc
    Key('1', '!'), Key('2', '@'), Key('3', '#'), Key('4', '$'),   // 02-05
    Key('5', '%'), Key('6', '^'), Key('7', '&'), Key('8', '*'),   // 06-09
    Key('9', '('), Key('0', ')'), Key('-', '_'), Key('=', '+'),   // 0A-0D
    Key('\b', '\b'), KeyCap{true, '\t', 0, 0},                    // 0E Backspace, 0F Tab
    Key('q', 'Q'), Key('w', 'W'), Key('e', 'E'), Key('r', 'R'),   // 10-13
    Key('t', 'T'), Key('y', 'Y'), Key('u', 'U'), Key('i', 'I'),   // 14-17
    Key('o', 'O'), Key('p', 'P'), Key('[', '{'), Key(']', '}'),   // 18-1B
    Key('\r', '\r'), None,                                        // 1C Enter, 1D Ctrl
    Key('a', 'A'), Key('s', 'S'), Key('d', 'D'), Key('f', 'F'),   // 1E-21
    Key('g', 'G'), Key('h', 'H'), Key('j', 'J'), Key('k', 'K'),   // 22-25
    Key('l', 'L'), Key(';', ':'), Key('\'', '"'), Key('`', '~'),  // 26-29
    None, Key('\\', '|'),                                         // 2A left Shift, 2B
    Key('z', 'Z'), Key('x', 'X'), Key('c', 'C'), Key('v', 'V'),   // 2C-2F
    Key('b', 'B'), Key('n', 'N'), Key('m', 'M'), Key(',', '<'),   // 30-33
    Key('.', '>'), Key('/', '?'), None, Key('*', '*'),            // 34-35, 36 right Shift, 37 keypad *
    None, Key(' ', ' '), None,                                    // 38 Alt, 39 Space, 3A Caps Lock
    Extended(0x54), Extended(0x55), Extended(0x56), Extended(0x57), Extended(0x58),  // 3B-3F F1-F5
    Extended(0x59), Extended(0x5A), Extended(0x5B), Extended(0x5C), Extended(0x5D),  // 40-44 F6-F10
    None, None,                                                   // 45 Num Lock, 46 Scroll Lock
    Pad('7'), Pad('8'), Pad('9'), Key('-', '-'),                  // 47 Home, 48 Up, 49 PgUp, 4A
    Pad('4'), Pad('5'), Pad('6'), Key('+', '+'),                  // 4B Left, 4C, 4D Right, 4E
    Pad('1'), Pad('2'), Pad('3'), Pad('0'), Pad('.'),             // 4F End, 50 Down, 51 PgDn, 52 Ins, 53 Del
    // clang-format on
};

}  // namespace

const KeyCap& KeyCapFor(std::uint8_t makeCode) { return makeCode < kScanCodeCount ? kKeys[makeCode] : None; }

std::uint8_t ScanCodeForChar(char ch, bool& shift) {
  shift = false;
  const auto wanted = static_cast<std::uint8_t>(ch);
  if (wanted == 0) return 0;
  // The main block only: a script's '*' or '-' is typed where a typist would.
  for (std::uint8_t code = 1; code <= 0x39; ++code) {
    if (code != 0x37 && kKeys[code].present && kKeys[code].normal == wanted) return code;
  }
  for (std::uint8_t code = 1; code <= 0x39; ++code) {
    if (code != 0x37 && kKeys[code].present && kKeys[code].shifted == wanted) {
      shift = true;
      return code;
    }
  }
  return 0;
}

bool TypeCharacter(char ch) {
  bool shift = false;
  const std::uint8_t make = ScanCodeForChar(ch, shift);
  if (make == 0) return false;
  if (shift) TypeScanCode(kLeftShift);
  TypeScanCode(make);
  TypeScanCode(static_cast<std::uint8_t>(make | kBreakBit));
  if (shift) TypeScanCode(static_cast<std::uint8_t>(kLeftShift | kBreakBit));
  return true;
}

}  // namespace platform
