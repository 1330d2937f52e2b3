// The real window under a virtual X display: what it shows, read back from
// the display and scaled back to 320 x 200, is the headless runner's screen
// for the same keys, pixel for pixel; closing it quits; a fatal message stays
// to be read; without a display it says so and fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace window_test;

namespace {

TEST_F(WindowTest, MenuAndQuitQuestionAreTheRunnersScreensAtAnySize) {
  Screen menu = HeadlessScreen("");
  Screen question = HeadlessScreen("5");
  fs::path dir = RunDirectory("menu");
  auto window = StartWindow(dir);
  WindowId id = display_->FindWindow(kTitle, 10s);
  ASSERT_NE(id, 0u) << "no window titled " << kTitle;

  EXPECT_TRUE(Shows(id, menu, "menu"));
  EXPECT_TRUE(display_->Type(id, "5"));
  EXPECT_TRUE(Shows(id, question, "question"));
  EXPECT_TRUE(display_->Type(id, "n"));
  EXPECT_TRUE(Shows(id, menu, "menu-again"));

  // Wide and tall windows letterbox the same screen.
  ASSERT_TRUE(display_->Resize(id, 1100, 500));
  EXPECT_TRUE(Shows(id, menu, "menu-wide"));
  ASSERT_TRUE(display_->Resize(id, 400, 700));
  EXPECT_TRUE(Shows(id, menu, "menu-tall"));

  EXPECT_TRUE(display_->Type(id, "5"));
  EXPECT_TRUE(Shows(id, question, "question-again"));
  EXPECT_TRUE(display_->Type(id, "shift+y"));
  EXPECT_EQ(window->Wait(10s), 0) << "Y at the quit question ends the program: " << ErrorsOf(dir);
  fs::remove_all(dir);
}

TEST_F(WindowTest, FullscreenThatNoWindowManagerCarriesOutLeavesTheScreenWhole) {
  // With no window manager the window keeps its size when switched to
  // fullscreen; SDL's account of the size must not outgrow it.
  Screen menu = HeadlessScreen("");
  Screen question = HeadlessScreen("5");
  fs::path dir = RunDirectory("unmanaged");
  auto window = StartWindow(dir);
  WindowId id = display_->FindWindow(kTitle, 10s);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Shows(id, menu, "unmanaged-menu"));
  ASSERT_TRUE(display_->Resize(id, 700, 400));
  for (const char* step : {"F11", "F11", "5"}) EXPECT_TRUE(display_->Type(id, step)) << step;
  EXPECT_TRUE(Shows(id, question, "unmanaged-question"));
  const Look look = display_->Inspect(id);
  EXPECT_TRUE(look.sharp && look.barsBlack) << "sharp " << look.sharp << ", centred on black " << look.barsBlack;
  EXPECT_TRUE(display_->Type(id, "shift+y"));
  EXPECT_EQ(window->Wait(10s), 0) << ErrorsOf(dir);
  fs::remove_all(dir);
}

TEST_F(WindowTest, KeyScriptReplaysThenTheWindowGoesOnLive) {
  Screen question = HeadlessScreen("5");
  Screen menu = HeadlessScreen("");
  fs::path dir = RunDirectory("script");
  auto window = StartWindow(dir, {"--keys", "5"});
  WindowId id = display_->FindWindow(kTitle, 10s);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Shows(id, question, "scripted-question"));
  EXPECT_TRUE(display_->Type(id, "n"));
  EXPECT_TRUE(Shows(id, menu, "live-menu"));
  display_->Close(id);
  EXPECT_EQ(window->Wait(10s), 0) << ErrorsOf(dir);
  fs::remove_all(dir);
}

TEST_F(WindowTest, ClosingTheWindowQuits) {
  Screen menu = HeadlessScreen("");
  fs::path dir = RunDirectory("close");
  auto window = StartWindow(dir);
  WindowId id = display_->FindWindow(kTitle, 10s);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Shows(id, menu, "before-close"));
  display_->Close(id);
  EXPECT_EQ(window->Wait(10s), 0) << ErrorsOf(dir);
  fs::remove_all(dir);
}

TEST_F(WindowTest, FatalMessageStaysUntilAKeyAndTheStartFails) {
  fs::path dir = RunDirectory("fatal", /*withData=*/false);
  // Only in its own folder: a window run from the build would find the build's PAK.
  auto window = StartWindow(dir, {"--dir", dir.string()});
  WindowId id = display_->FindWindow(kTitle, 10s);
  ASSERT_NE(id, 0u) << "the window opens to show why the tutor cannot start";
  EXPECT_FALSE(window->Wait(1500ms)) << "the message must stay to be read";
  Screen shown = display_->Capture(id);
  EXPECT_NE(std::count(shown.begin(), shown.end(), 0xFF), 0) << "the message shows, in text mode's grey";
  EXPECT_TRUE(display_->Type(id, "space"));
  EXPECT_EQ(window->Wait(10s), 1);
  fs::remove_all(dir);
}

TEST(WindowWithoutDisplay, SaysSoInOneLineAndFails) {
  fs::path dir = RunDirectory("nodisplay", /*withData=*/false);
  fs::path errors = dir / "stderr.txt";
  Child window({(kBuild / "calcuvane").string()}, Environment(""), dir, errors);
  EXPECT_EQ(window.Wait(10s), 1);
  std::ifstream in(errors);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("display"), std::string::npos) << lines[0];
  fs::remove_all(dir);
}

}  // namespace
