// The speaker through timer channel 2 and the gate bits of port 61h.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/machine_control.h"
#include "test_machine.h"

namespace {

void SetDivisor(std::uint16_t divisor) {
  platform::OutPort(0x43, 0xB6);
  platform::OutPort(0x42, static_cast<std::uint8_t>(divisor & 0xFF));
  platform::OutPort(0x42, static_cast<std::uint8_t>(divisor >> 8));
}

TEST(Speaker, SoundsWhileBothGateBitsAreSetAtTheDivisorsPitch) {
  test_support::TestMachine machine;
  SetDivisor(2712);
  EXPECT_TRUE(machine.Sounds().empty());  // a pitch alone is silent
  platform::OutPort(0x61, platform::InPort(0x61) | 0x01);
  EXPECT_TRUE(machine.Sounds().empty());  // gate without the data bit
  platform::OutPort(0x61, platform::InPort(0x61) | 0x03);
  ASSERT_EQ(machine.Sounds().size(), 1u);
  EXPECT_TRUE(machine.Sounds()[0].on);
  EXPECT_DOUBLE_EQ(machine.Sounds()[0].frequency, 1193182.0 / 2712);
  EXPECT_TRUE(platform::SpeakerOn());

  for (int i = 0; i < 64; ++i) platform::KeyAvailable();
  SetDivisor(1356);  // a new note without a gap
  platform::OutPort(0x61, platform::InPort(0x61) & ~0x03);
  ASSERT_EQ(machine.Sounds().size(), 3u);
  EXPECT_DOUBLE_EQ(machine.Sounds()[1].frequency, 1193182.0 / 1356);
  EXPECT_DOUBLE_EQ(machine.Sounds()[1].tick, 1.0);
  EXPECT_FALSE(machine.Sounds()[2].on);
  EXPECT_FALSE(platform::SpeakerOn());
}

TEST(Speaker, WritesThatChangeNeitherGateNorPitchAreNotHeard) {
  test_support::TestMachine machine;
  SetDivisor(2712);
  platform::OutPort(0x61, 0x03);
  // The keyboard acknowledge toggles bit 7 only; the same divisor again changes nothing.
  platform::OutPort(0x61, 0x83);
  platform::OutPort(0x61, 0x03);
  SetDivisor(2712);
  EXPECT_EQ(machine.Sounds().size(), 1u);
  // The low byte alone does not change the pitch; the high byte completes it.
  platform::OutPort(0x43, 0xB6);
  platform::OutPort(0x42, 0x00);
  EXPECT_EQ(machine.Sounds().size(), 1u);
  platform::OutPort(0x42, 0x00);
  ASSERT_EQ(machine.Sounds().size(), 2u);
  EXPECT_DOUBLE_EQ(machine.Sounds()[1].frequency, 1193182.0 / 65536);
}

}  // namespace
