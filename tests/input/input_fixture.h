// A fresh machine and program state for the key, time and sound routines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/machine.h"
#include "printing/printing.h"
#include "shell/shell.h"
#include "test_machine.h"

namespace input_test {

class InputTest : public ::testing::Test {
 protected:
  explicit InputTest(platform::MachineConfig config = {}) : machine("", config) {}
  void SetUp() override { shell::ResetProgramState(); }
  void TearDown() override {
    input::RemoveTimerHook();
    input::RemoveKeyboardHook();
    shell::ResetProgramState();
  }
  // Runs program on the machine with keys; the status as the runner gives it.
  int Run(const std::string& keys, std::function<void()> program) {
    machine.Keys(keys);
    return machine.Run(std::move(program));
  }
  double Ticks() { return machine.Front().Ticks(); }
  // Mode 4, the pages, and a glyph sheet in which no byte is 0.
  static void LoadPatternFont() {
    gfx::InitGraphics(4, 3);
    for (int i = 0; i < 16384; ++i) gfx::pages[1][i] = static_cast<std::uint8_t>(i % 251 + 1);
    gfx::fontSlot = gfx::LOAD_SHAPE(1, 0, 0, 80, 96);
  }

  test_support::TestMachine machine;
};

}  // namespace input_test
