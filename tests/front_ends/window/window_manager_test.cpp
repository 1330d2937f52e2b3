// The window under a real window manager (openbox), resized and switched to
// fullscreen and back by F11 and Alt+Enter, and new screens drawn, in random
// order: after every step it shows the whole 320 x 200 screen at 4:3,
// sharp, centred on black.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "window_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace window_test;

namespace {

// A key for the tutor (5 at the menu, N at the quit question) draws a new screen.
enum class Step { Resize, F11, AltEnter, Key };

class WindowManagerTest : public WindowTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed";
    ASSERT_TRUE(display_->StartWindowManager()) << "openbox did not start";
    menu_ = HeadlessScreen("");
    question_ = HeadlessScreen("5");
    dir_ = RunDirectory("manager-" + std::to_string(GetParam()));
    window_ = StartWindow(dir_);
    id_ = display_->FindWindow(kTitle, 10s);
    ASSERT_NE(id_, 0u) << "no window titled " << kTitle;
    ASSERT_TRUE(ShowsWhole("at the start"));
  }

  void TearDown() override {
    if (window_ && id_ != 0) {
      display_->Close(id_);
      EXPECT_EQ(window_->Wait(10s), 0) << ErrorsOf(dir_);
    }
    window_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Once the window manager is done with the window (its size has held
  // still for a while), the screen shows whole, sharp and centred.
  bool ShowsWhole(const std::string& what) {
    auto size = display_->Size(id_);
    auto still = std::chrono::steady_clock::now();
    for (auto until = still + 3s; std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(20ms);
      auto now = display_->Size(id_);
      if (now != size) {
        size = now;
        still = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - still > 300ms) {
        break;
      }
    }
    Look look;
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      look = display_->Inspect(id_);
      if (look.screen == Expected() && look.sharp && look.barsBlack) return true;
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << what << ": at " << size.first << " x " << size.second
                  << (look.screen == Expected() ? "" : ", not the whole screen") << (look.sharp ? "" : ", not sharp")
                  << (look.barsBlack ? "" : ", not centred on black");
    if (look.screen.size() == Expected().size()) {
      Save(look.screen, fs::current_path() / "window-manager-seen.png");
      Save(Expected(), fs::current_path() / "window-manager-expected.png");
    }
    return false;
  }

  const Screen& Expected() const { return asked_ ? question_ : menu_; }

  // One step as a person takes it; F11 and Alt+Enter each switch fullscreen.
  void Take(Step step, std::mt19937& random, const std::string& what) {
    if (step == Step::Key) {
      EXPECT_TRUE(display_->Type(id_, asked_ ? "n" : "5")) << what;
      asked_ = !asked_;
    } else if (step == Step::Resize) {
      // Now and then smaller than the window allows: it stays at 320 x 240,
      // the smallest 4:3 box that holds every pixel of the screen.
      const bool small = std::uniform_int_distribution<int>(0, 3)(random) == 0;
      std::uniform_int_distribution<int> width(small ? 280 : 320, small ? 420 : 1200);
      std::uniform_int_distribution<int> height(small ? 180 : 240, small ? 260 : 950);
      const int w = width(random), h = height(random);
      const std::pair<int, int> expected{std::max(w, 320), std::max(h, 240)};
      EXPECT_TRUE(display_->Resize(id_, w, h, expected))
          << what << ": asked for " << w << " x " << h << ", the window is " << display_->Size(id_).first << " x "
          << display_->Size(id_).second;
    } else {
      EXPECT_TRUE(display_->Type(id_, step == Step::F11 ? "F11" : "alt+Return")) << what;
      fullscreen_ = !fullscreen_;
      for (auto until = std::chrono::steady_clock::now() + 3s;
           display_->Fullscreen(id_) != fullscreen_ && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(20ms);
      EXPECT_EQ(display_->Fullscreen(id_), fullscreen_) << what;
    }
    ShowsWhole(what);
  }

  Screen menu_;
  Screen question_;
  bool asked_ = false;  // the quit question is up
  fs::path dir_;
  std::unique_ptr<Child> window_;
  WindowId id_ = 0;
  bool fullscreen_ = false;
};

const char* NameOf(Step step) {
  switch (step) {
    case Step::Resize: return "resize";
    case Step::F11: return "F11";
    case Step::AltEnter: return "Alt+Enter";
    case Step::Key: return "a key for the tutor";
  }
  return "";
}

TEST_P(WindowManagerTest, ResizedAndSwitchedToFullscreenAndBackTheScreenStaysWhole) {
  std::mt19937 random(GetParam());
  for (int sequence = 0; sequence < 5; ++sequence) {
    const int steps = std::uniform_int_distribution<int>(4, 6)(random);
    for (int i = 0; i < steps; ++i) {
      // The first sequence starts as the one that once drew the next screen
      // too large; a window shown fullscreen has no border to drag.
      Step step = static_cast<Step>(std::uniform_int_distribution<int>(fullscreen_ ? 1 : 0, 3)(random));
      if (sequence == 0 && i < 4) step = i == 0 ? Step::Resize : i < 3 ? Step::F11 : Step::Key;
      std::ostringstream what;
      what << "seed " << GetParam() << ", sequence " << sequence << ", step " << i << " (" << NameOf(step) << ")";
      Take(step, random, what.str());
      if (HasFailure()) return;
    }
  }
}

// Four windows in parallel, five sequences each.
INSTANTIATE_TEST_SUITE_P(Seeds, WindowManagerTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
