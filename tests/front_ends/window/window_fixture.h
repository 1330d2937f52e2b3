// What the tests of the real window share: a virtual display of their own,
// the window started on it in a directory of its own, the runner's screen for
// the same keys, and a patient look at what the window shows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "virtual_display.h"

namespace window_test {

extern const std::filesystem::path kBuild;
extern const char* const kTitle;
extern const char* const kStart;

// A directory of its own for each run, with the build's data files.
std::filesystem::path RunDirectory(const std::string& name, bool withData = true);

// The runner's screen at the blocking read after the keys (from kStart, or
// from the start given).
Screen HeadlessScreen(const std::string& keys, const std::string& start = kStart);

// What the window wrote on its standard error.
std::string ErrorsOf(const std::filesystem::path& dir);

void Save(const Screen& screen, const std::filesystem::path& path);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The window on the display, with the runner's --start; `environment`
  // adds to (or overrides) the display's.
  std::unique_ptr<Child> StartWindow(const std::filesystem::path& dir, const std::vector<std::string>& extra = {},
                                     const std::vector<std::string>& environment = {});

  // The window as a pupil starts it: no --start, so on the computer's clock.
  std::unique_ptr<Child> StartOnHostClock(const std::filesystem::path& dir, const VirtualDisplay& display);

  // Waits until the window shows the screen; when it never does, the last
  // picture seen and the one expected are left beside the test for a look.
  bool Shows(WindowId window, const Screen& expected, const std::string& what,
             std::chrono::milliseconds patience = std::chrono::seconds(15));

  std::unique_ptr<VirtualDisplay> display_;
};

}  // namespace window_test
