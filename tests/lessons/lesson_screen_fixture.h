// A machine with the tutor's screen set up as start-up leaves it (mode 4, the
// pages, the font cut from the build's glyph sheet), for routines that draw
// and read keys.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "platform/machine.h"
#include "test_machine.h"

namespace lessons_test {

using Screen = std::vector<std::uint8_t>;

inline Screen CurrentScreen() {
  const std::uint8_t* video = platform::VideoMemory();
  return Screen(video, video + platform::kVideoBytes);
}

class LessonScreenTest : public ::testing::Test {
 protected:
  // Runs the routine on a fresh screen with the key script; the status the
  // machine ends with (0: the routine returned with every key used).
  int RunWithKeys(const std::string& keys, const std::function<void()>& routine) {
    machine_.Keys(keys);
    return machine_.Run([&] {
      SetUpScreen();
      routine();
      TearDownScreen();
    });
  }

  // The screen that the given drawing alone makes on a fresh screen.
  Screen Drawn(const std::function<void()>& drawing) {
    Screen screen;
    machine_.Keys("");
    machine_.Run([&] {
      SetUpScreen();
      drawing();
      screen = CurrentScreen();
      TearDownScreen();
    });
    return screen;
  }

  test_support::TestMachine machine_;

 private:
  void SetUpScreen() {
    std::filesystem::copy_file(CALCUVANE_BUILD_PAK "/font.pcx", machine_.Pak() / "font.pcx",
                               std::filesystem::copy_options::overwrite_existing);
    gfx::InitGraphics(4, 3);
    gfx::LoadPicture(1, "font.pcx");
    gfx::fontSlot = gfx::LOAD_SHAPE(1, 0, 0, 80, 96);
    gfx::logoSlot = gfx::LOAD_SHAPE(2, 0, 0, 1, 1);  // a blank title strip
    gfx::ClearBox(80, 200, 0, 0);
  }
  void TearDownScreen() {
    gfx::FreeAllShapes();
    gfx::FreePages();
  }
};

}  // namespace lessons_test
