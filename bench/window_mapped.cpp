// Starts a program and says how long its window took to appear: the
// milliseconds from the start to the X server's news that a top-level
// window of the given title was mapped. Leaves the program running and
// prints "PID MILLISECONDS" for the caller to go on measuring it (the
// program's own output goes nowhere). The program finds the moment it was
// started (the monotonic clock, in nanoseconds) in CALCUVANE_BENCH_EXEC_NS.
//
//   calcuvane-window-mapped "Calcuvane Fractions" ./calcuvane
//
// With --until-exit instead of a title it waits for the program to end and
// prints the milliseconds it took (for a program that ends at once: what
// loading it costs).
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A window that is gone by the time its name is asked for is not the one.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool Titled(Display* display, Window window, const char* title) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

// Runs the program with its output going nowhere and the moment it started
// in its environment.
pid_t Start(char** argv, int closeInChild) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::string started = std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  pid_t child = fork();
  if (child == 0) {
    if (closeInChild >= 0) close(closeInChild);
    int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, 1);
    dup2(nothing, 2);
    setenv("CALCUVANE_BENCH_EXEC_NS", started.c_str(), 1);
    execvp(argv[0], argv);
    _exit(127);
  }
  return child;
}

int UntilExit(char** argv) {
  auto start = std::chrono::steady_clock::now();
  pid_t child = Start(argv, -1);
  if (child < 0 || waitpid(child, nullptr, 0) != child) return 1;
  std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("%.2f\n", took.count());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: calcuvane-window-mapped TITLE|--until-exit PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--until-exit") == 0) return UntilExit(argv + 2);
  // A display that has just started may refuse for a moment.
  Display* display = nullptr;
  for (int tries = 0; tries < 50 && display == nullptr; ++tries) {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) usleep(20000);
  }
  if (display == nullptr) {
    std::fprintf(stderr, "calcuvane-window-mapped: no X display\n");
    return 1;
  }
  XSetErrorHandler(&IgnoreError);
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  auto start = std::chrono::steady_clock::now();
  pid_t child = Start(argv + 2, ConnectionNumber(display));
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
