// A virtual X display (Xvfb on a free number) for the window tests, and what
// a test does with a window on it: find it, read its picture back as the
// 320 x 200 screen it shows, type into it, resize and close it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace window_test {

class Child;

using Screen = std::vector<std::uint8_t>;  // 320 x 200 pixel values 0..3 (0xFF: no such colour)
using WindowId = unsigned long;

// The whole of a window's picture looked at: the screen it shows (as
// Capture), whether the 4:3 box holds only the four colours (sharp: no
// blend of neighbours) and whether all around the box is black.
struct Look {
  Screen screen;
  bool sharp = false;
  bool barsBlack = false;
};

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Ready() const { return x_ != nullptr; }
  const std::string& Name() const { return name_; }
  // What the server said (why it did not start, say).
  std::string Log() const;

  // Starts a window manager (openbox) on the display; true once it runs.
  bool StartWindowManager();

  // The mapped top-level window of that title (inside its frame, under a
  // window manager); 0 when none came in time.
  WindowId FindWindow(const std::string& title, std::chrono::milliseconds patience);
  // The picture sampled at the middle of each screen pixel inside the
  // largest 4:3 box the window holds, centred; empty when it cannot be read.
  Screen Capture(WindowId window);
  Look Inspect(WindowId window);
  // One pixel of that picture (a quick look, for timing what changes).
  std::uint8_t ScreenPixel(WindowId window, int x, int y);
  // Keys as a person types them on the focused window (xdotool key names).
  bool Type(WindowId window, const std::string& keys);
  // Asks for that size; true once the window has the size expected (the
  // one asked for, unless a window manager keeps the window larger).
  bool Resize(WindowId window, int width, int height);
  bool Resize(WindowId window, int width, int height, std::pair<int, int> expected);
  // What a window manager's close button sends.
  void Close(WindowId window);
  // Whether the window manager shows the window fullscreen, and its size.
  bool Fullscreen(WindowId window);
  std::pair<int, int> Size(WindowId window);

 private:
  pid_t server_ = -1;
  std::unique_ptr<Child> manager_;
  std::filesystem::path log_;
  std::string name_;
  void* x_ = nullptr;  // the Xlib Display
};

}  // namespace window_test
