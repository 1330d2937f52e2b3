// The real window under a virtual X display: what it shows, read back from
// the display and scaled back to 320 x 200, is the headless runner's screen
// for the same keys, pixel for pixel; closing it quits; a fatal message stays
// to be read; without a display it says so and fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "formats/png_io.h"
#include "virtual_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using window_test::Child;
using window_test::Environment;
using window_test::Screen;
using window_test::WindowId;

namespace {

const fs::path kBuild = CALCUVANE_BUILD_DIR;
constexpr const char* kTitle = "Calcuvane Fractions";
constexpr const char* kStart = "2026-03-02 10:15:00";

// A directory of its own for each run, with the build's data files.
fs::path RunDirectory(const std::string& name, bool withData = true) {
  fs::path dir = fs::temp_directory_path() / ("calcuvane-window-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (withData) fs::create_directory_symlink(kBuild / "PAK", dir / "PAK");
  return dir;
}

// The runner's screen at the blocking read after the keys.
Screen HeadlessScreen(const std::string& keys) {
  fs::path dir = RunDirectory("headless");
  fs::path shot = dir / "screen.png";
  Child runner({(kBuild / "calcuvane-headless").string(), "--dir", dir.string(), "--start", kStart, "--keys", keys,
                "--screenshot", shot.string()},
               Environment(""), dir);
  EXPECT_EQ(runner.Wait(20s), 3) << "the runner should stop at the next blocking read";
  pngio::Picture picture;
  std::string error;
  EXPECT_TRUE(pngio::ReadPicture(shot.string(), picture, error)) << error;
  fs::remove_all(dir);
  return picture.pixels;
}

std::string ErrorsOf(const fs::path& dir) {
  std::ifstream in(dir / "stderr.txt");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Save(const Screen& screen, const fs::path& path) {
  std::string error;
  pngio::WritePicture(path.string(), pngio::Picture{320, 200, screen}, error);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window_test::OnPath("Xvfb") || !window_test::OnPath("xdotool"))
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    display_ = std::make_unique<window_test::VirtualDisplay>();
    ASSERT_TRUE(display_->Ready()) << "Xvfb did not start on " << display_->Name() << ": " << display_->Log();
  }

  std::unique_ptr<Child> StartWindow(const fs::path& dir, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {(kBuild / "calcuvane").string(), "--start", kStart};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<Child>(args, Environment(display_->Name()), dir, dir / "stderr.txt");
  }

  // Waits until the window shows the screen; when it never does, the last
  // picture seen and the one expected are left beside the test for a look.
  bool Shows(WindowId window, const Screen& expected, const std::string& what) {
    auto until = std::chrono::steady_clock::now() + 15s;
    Screen seen;
    do {
      seen = display_->Capture(window);
      if (seen == expected) return true;
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < until);
    if (seen.size() == expected.size()) {
      Save(seen, fs::current_path() / ("window-" + what + "-seen.png"));
      Save(expected, fs::current_path() / ("window-" + what + "-expected.png"));
    }
    return false;
  }

  std::unique_ptr<window_test::VirtualDisplay> display_;
};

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
  EXPECT_EQ(window->Wait(10s), 0) << "Y at the quit question ends the program";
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
  EXPECT_EQ(window->Wait(10s), 0);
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
