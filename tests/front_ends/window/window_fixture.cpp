/*
 * Runs the built programs for the window tests and compares what they show. The headless runner
 * turns a script of keys and a start time into the expected screen, and the window program is
 * started on a virtual display whose picture is polled until it equals that screen. SetUp has to
 * create the display before a window is started or looked at. Each run works in a directory of its
 * own, where a window's standard error is kept for failure messages.
 */
#include "window_fixture.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "formats/png_io.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace window_test {

const fs::path kBuild = CALCUVANE_BUILD_DIR;
const char* const kTitle = "Calcuvane Fractions";
const char* const kStart = "2026-03-02 10:15:00";

// The process id keeps test processes running at once apart. Within one process the same name
// gives the same path, and a second call wipes what the first left there.
fs::path RunDirectory(const std::string& name, bool withData) {
  fs::path dir = fs::temp_directory_path() / ("calcuvane-window-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Only a link is made, so removing the directory later leaves the build's data in place.
  if (withData) fs::create_directory_symlink(kBuild / "PAK", dir / "PAK");
  return dir;
}

Screen HeadlessScreen(const std::string& keys, const std::string& start) {
  fs::path dir = RunDirectory("headless");
  fs::path shot = dir / "screen.png";
  Child runner({(kBuild / "calcuvane-headless").string(), "--dir", dir.string(), "--start", start, "--keys", keys,
                "--screenshot", shot.string()},
               Environment(""), dir);
  // These checks don't stop the function: after a failed run the caller still gets a screen, just
  // not a usable one.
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
  // The error is dropped, as the pictures only help to explain a test that has failed already.
  pngio::WritePicture(path.string(), pngio::Picture{320, 200, screen}, error);
}

void WindowTest::SetUp() {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  display_ = std::make_unique<VirtualDisplay>();
  ASSERT_TRUE(display_->Ready()) << "Xvfb did not start on " << display_->Name() << ": " << display_->Log();
}

std::unique_ptr<Child> WindowTest::StartWindow(const fs::path& dir, const std::vector<std::string>& extra,
                                               const std::vector<std::string>& environment) {
  std::vector<std::string> args = {(kBuild / "calcuvane").string(), "--start", kStart};
  args.insert(args.end(), extra.begin(), extra.end());
  return std::make_unique<Child>(args, Environment(display_->Name(), environment), dir, dir / "stderr.txt");
}

std::unique_ptr<Child> WindowTest::StartOnHostClock(const fs::path& dir, const VirtualDisplay& display) {
  return std::make_unique<Child>(std::vector<std::string>{(kBuild / "calcuvane").string()}, Environment(display.Name()),
                                 dir, dir / "stderr.txt");
}

bool WindowTest::Shows(WindowId window, const Screen& expected, const std::string& what,
                       std::chrono::milliseconds patience) {
  auto until = std::chrono::steady_clock::now() + patience;
  Screen seen;
  // The window is captured at least once, even with no patience left.
  do {
    seen = display_->Capture(window);
    if (seen == expected) return true;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < until);
  // An unreadable window gives an empty capture, which differs in size, so no pictures are written
  // for it.
  if (seen.size() == expected.size()) {
    Save(seen, fs::current_path() / ("window-" + what + "-seen.png"));
    Save(expected, fs::current_path() / ("window-" + what + "-expected.png"));
  }
  return false;
}

}  // namespace window_test
