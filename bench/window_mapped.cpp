// Starts a program and says how long its window took to appear: the
// milliseconds from the start to the X server's news that a top-level
// window of the given title was mapped. Leaves the program running and
// prints "PID MILLISECONDS" for the caller to go on measuring it (the
// program's own output goes nowhere).
//
//   calcuvane-window-mapped "Calcuvane Fractions" ./calcuvane
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool Titled(Display* display, Window window, const char* title) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: calcuvane-window-mapped TITLE PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "calcuvane-window-mapped: no X display\n");
    return 1;
  }
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    // Its output is not ours: the caller reads only the two numbers.
    int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, 1);
    dup2(nothing, 2);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  auto limit = start + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < limit) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && Titled(display, event.xmap.window, argv[1])) {
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("%d %.1f\n", static_cast<int>(child), took.count());
        return 0;
      }
    }
    pollfd waiting{ConnectionNumber(display), POLLIN, 0};
    poll(&waiting, 1, 100);
  }
  std::printf("%d never\n", static_cast<int>(child));
  return 1;
}
