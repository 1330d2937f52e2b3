// The keyboard layout table shared by the BIOS keyboard handler and the
// front ends that type keys.
#pragma once

#include <cstdint>

namespace platform {

// Set-1 scan codes the machine knows.
constexpr std::uint8_t kLeftShift = 0x2A;
constexpr std::uint8_t kRightShift = 0x36;
constexpr std::uint8_t kBreakBit = 0x80;
constexpr std::uint8_t kScanEnter = 0x1C;
constexpr std::uint8_t kScanEsc = 0x01;
constexpr std::uint8_t kScanBackspace = 0x0E;
constexpr std::uint8_t kScanSpace = 0x39;
constexpr std::uint8_t kScanF1 = 0x3B;
constexpr std::uint8_t kScanF5 = 0x3F;
constexpr int kScanCodeCount = 0x54;

// One key of the US layout: its ASCII without and with Shift, and the scan
// code Shift turns it into (0: the same). Absent keys (Shift, Ctrl, Alt, the
// locks) give nothing to the buffer.
struct KeyCap {
  bool present;
  std::uint8_t normal;
  std::uint8_t shifted;
  std::uint8_t shiftedScan;
};
const KeyCap& KeyCapFor(std::uint8_t makeCode);

}  // namespace platform
