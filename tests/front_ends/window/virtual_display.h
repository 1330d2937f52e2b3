// A virtual X display (Xvfb on a free number) for the window tests, and what
// a test does with a window on it: find it, read its picture back as the
// 320 x 200 screen it shows, type into it, resize and close it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace window_test {

using Screen = std::vector<std::uint8_t>;   // 320 x 200 pixel values 0..3 (0xFF: no such colour)
using WindowId = unsigned long;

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

  // The mapped top-level window of that title; 0 when none came in time.
  WindowId FindWindow(const std::string& title, std::chrono::milliseconds patience);
  // The picture sampled at the middle of each screen pixel inside the
  // largest 4:3 box the window holds, centred; empty when it cannot be read.
  Screen Capture(WindowId window);
  // One pixel of that picture (a quick look, for timing what changes).
  std::uint8_t ScreenPixel(WindowId window, int x, int y);
  // Keys as a person types them on the focused window (xdotool key names).
  bool Type(WindowId window, const std::string& keys);
  // True once the window has that size.
  bool Resize(WindowId window, int width, int height);
  // What a window manager's close button sends.
  void Close(WindowId window);

 private:
  pid_t server_ = -1;
  std::filesystem::path log_;
  std::string name_;
  void* x_ = nullptr;   // the Xlib Display
};

}  // namespace window_test
