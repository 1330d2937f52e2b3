// The BIOS keyboard: scan codes to keys on the US layout, Shift, the
// 15-key buffer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "test_machine.h"

namespace {

// Returns the first key the codes produce, or 0xFFFF if they produce none. Further keys stay in
// the buffer for a later ReadKey, and a key left over from before would be returned first.
std::uint16_t Press(std::vector<std::uint8_t> codes) {
  for (std::uint8_t code : codes) platform::TypeScanCode(code);
  std::uint16_t key = 0;
  return platform::KeyAvailable(&key) ? platform::ReadKey() : 0xFFFF;
}

// A break code is the make code with bit 7 set, so 0x1E is followed by 0x9E. The key has the scan
// code in its high byte and the character in its low byte, or 0 there if the key has none.
struct KeyCase {
  std::vector<std::uint8_t> codes;
  std::uint16_t key;
};

TEST(Keyboard, MakeCodesBecomeScanAndAscii) {
  test_support::TestMachine machine;
  const KeyCase cases[] = {
      {{0x1E, 0x9E}, 0x1E61},              // a
      {{0x2A, 0x1E, 0x9E, 0xAA}, 0x1E41},  // Shift a
      {{0x36, 0x2C, 0xAC, 0xB6}, 0x2C5A},  // right Shift z
      {{0x02, 0x82}, 0x0231},              // 1
      {{0x2A, 0x02, 0x82, 0xAA}, 0x0221},  // !
      {{0x2A, 0x28, 0xA8, 0xAA}, 0x2822},  // "
      {{0x2A, 0x35, 0xB5, 0xAA}, 0x353F},  // ?
      {{0x1C, 0x9C}, 0x1C0D},              // Enter
      {{0x01, 0x81}, 0x011B},              // Esc
      {{0x0E, 0x8E}, 0x0E08},              // Backspace
      {{0x39, 0xB9}, 0x3920},              // Space
      {{0x0F, 0x8F}, 0x0F09},              // Tab
      {{0x2A, 0x0F, 0x8F, 0xAA}, 0x0F00},  // Shift Tab
      {{0x3B, 0xBB}, 0x3B00},              // F1
      {{0x3F, 0xBF}, 0x3F00},              // F5
      {{0x44, 0xC4}, 0x4400},              // F10
      {{0x2A, 0x3B, 0xBB, 0xAA}, 0x5400},  // Shift F1
      {{0x48, 0xC8}, 0x4800},              // cursor up
      {{0x53, 0xD3}, 0x5300},              // Del
  };
  // The cases share one machine, so each must release its Shift and leave the buffer empty for the
  // next.
  for (const KeyCase& c : cases) EXPECT_EQ(Press(c.codes), c.key) << std::hex << c.key;
}

TEST(Keyboard, ShiftLastsFromItsMakeToItsBreakAndOtherKeysGiveNothing) {
  test_support::TestMachine machine;
  // Two keys are typed under one Shift. Press returns the Q, and the W waits for the ReadKey
  // below.
  EXPECT_EQ(Press({0x2A, 0x10, 0x90, 0x11, 0x91, 0xAA}), 0x1051);  // Q
  EXPECT_EQ(platform::ReadKey(), 0x1157);                          // W, still shifted
  EXPECT_EQ(Press({0x10, 0x90}), 0x1071);                          // q after the release
  // Ctrl, Alt, Caps Lock and break codes put nothing in the buffer.
  EXPECT_EQ(Press({0x1D, 0x9D, 0x38, 0xB8, 0x3A, 0xBA, 0x9E}), 0xFFFF);
}

TEST(Keyboard, EveryPrintableCharacterHasAKeyThatTypesIt) {
  test_support::TestMachine machine;
  for (int ch = 0x20; ch < 0x7F; ++ch) {
    bool shift = false;
    const std::uint8_t code = platform::ScanCodeForChar(static_cast<char>(ch), shift);
    ASSERT_NE(code, 0) << static_cast<char>(ch);
    // For 'A' the list grows to 2A 1E 9E AA and the key read is 0x1E41. Shift must enclose both
    // codes of the key.
    std::vector<std::uint8_t> codes{code, static_cast<std::uint8_t>(code | 0x80)};
    if (shift) {
      codes.insert(codes.begin(), 0x2A);
      codes.push_back(0xAA);
    }
    const std::uint16_t key = Press(codes);
    EXPECT_EQ(key & 0xFF, ch) << static_cast<char>(ch);
    EXPECT_EQ(key >> 8, code) << static_cast<char>(ch);
  }
  bool shift = true;
  // A result of 0 means that no key types the character: one case is a control code, the other
  // lies beyond ASCII.
  EXPECT_EQ(platform::ScanCodeForChar('\x01', shift), 0);
  EXPECT_EQ(platform::ScanCodeForChar(static_cast<char>(0xE9), shift), 0);
}

TEST(Keyboard, TheBufferHoldsFifteenKeysAndDropsTheRest) {
  test_support::TestMachine machine;
  // Eighteen letter keys, three more than fit. Nothing polls while they are typed, so no key is
  // taken out before all have arrived.
  const std::uint8_t row[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                              0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25};
  for (std::uint8_t code : row) {
    platform::TypeScanCode(code);
    platform::TypeScanCode(static_cast<std::uint8_t>(code | 0x80));
  }
  std::vector<std::uint8_t> read;
  while (platform::KeyAvailable()) read.push_back(static_cast<std::uint8_t>(platform::ReadKey() >> 8));
  // The earliest 15 keys survive, in order; 0x23, 0x24 and 0x25 came when the buffer was full.
  EXPECT_EQ(read, std::vector<std::uint8_t>(row, row + 15));
  // Taking keys makes room again.
  EXPECT_EQ(Press({0x26, 0xA6}), 0x266C);
}

}  // namespace
