/*
 * Runs an Xvfb server as a child process, learns its display number through a pipe and holds one
 * Xlib connection to it. Over that connection windows are found, measured, read back, resized and
 * closed, while key presses go through a separate xdotool process. Pictures pass through Box,
 * which maps the 320 x 200 screen onto the window, and ColourOf, which turns X pixels into palette
 * values. The calls on windows need the connection, so Ready must hold before them.
 */
#include "virtual_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "child_process.h"
#include "formats/mode4_layout.h"

namespace window_test {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

Display* X(void* x) { return static_cast<Display*>(x); }

// Where screen pixel (x, y) shows: its middle, in the largest 4:3 box the
// window of that size holds, centred.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  Box(int width, int height) : w(width), h(height) {
    // Cross-multiplying compares the shape with 4:3 in whole numbers. A window of 1100 x 500 is
    // too wide (3300 > 2000), so the box is 666 x 500 at x = 217; one of 400 x 700 is too tall, so
    // the box is 400 x 300 at y = 200.
    if (width * 3 > height * 4) {
      w = height * 4 / 3;
      x = (width - w) / 2;
    } else {
      h = width * 3 / 4;
      y = (height - h) / 2;
    }
  }
  // The added half aims at the middle of a screen pixel, away from its edges. In a box 640 wide,
  // column 0 is read at offset 1 and column 319 at offset 639, still inside the box.
  int WindowX(int screenX) const { return x + static_cast<int>((screenX + 0.5) * w / kWidth); }
  int WindowY(int screenY) const { return y + static_cast<int>((screenY + 0.5) * h / kHeight); }
};

// The match is exact, so a shade blended from two palette colours gives 0xFF. The mask keeps the
// 24 bits of red, green and blue and drops whatever lies above them.
std::uint8_t ColourOf(unsigned long pixel) {
  const unsigned long rgb = pixel & 0xFFFFFF;
  for (std::uint8_t v = 0; v < 4; ++v) {
    const mode4_layout::Rgb& colour = mode4_layout::kPalette[v];
    if (rgb == (static_cast<unsigned long>(colour.red) << 16 | colour.green << 8 | colour.blue)) return v;
  }
  return 0xFF;
}

// A window that has just gone away is a failed look, not the end of the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// A step that fails returns early and leaves x_ null, which is what Ready reports. A failed fork
// needs no branch of its own: the pipe then has no writer and the number stays empty.
VirtualDisplay::VirtualDisplay() {
  log_ = std::filesystem::temp_directory_path() / ("calcuvane-xvfb-" + std::to_string(getpid()) + ".log");
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(pipeFds[0]);
    int nothing = open("/dev/null", O_RDWR);
    int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(nothing, 0);
    dup2(nothing, 1);
    dup2(log >= 0 ? log : nothing, 2);
    // Descriptors from pipe() stay open across exec, so the server can write to this same number.
    std::string fd = std::to_string(pipeFds[1]);
    // -displayfd: the server picks a free display and writes its number.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // _exit skips the exit handlers and unwritten buffers copied from the test process. The pipe
    // closes with nothing written, which the parent takes as a failed start.
    _exit(127);
  }
  // While the parent held its own copy of the write end, a server that died early would never give
  // end of file, and the loop below would hang.
  close(pipeFds[1]);
  std::string number;
  char buffer[16];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
    // The number may arrive in pieces; the newline shows that it is complete.
    if (number.find('\n') != std::string::npos) break;
  }
  close(pipeFds[0]);
  if (number.empty() || !std::isdigit(static_cast<unsigned char>(number[0]))) return;
  name_ = ":" + std::to_string(std::atoi(number.c_str()));
  // Up to 50 tries with 20 ms between them, about a second of waiting for the server to accept
  // connections.
  for (int tries = 0; tries < 50 && x_ == nullptr; ++tries) {
    x_ = XOpenDisplay(name_.c_str());
    if (x_ == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Xlib's default handler ends the process on an error such as a window that no longer exists.
  // The handler set here holds for the whole process, not just this display.
  if (x_ != nullptr) XSetErrorHandler(&IgnoreError);
}

std::string VirtualDisplay::Log() const {
  std::ifstream in(log_);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

VirtualDisplay::~VirtualDisplay() {
  // The order matters: the window manager is a client of the server and goes first, and the
  // connection is closed while the server still answers.
  manager_.reset();
  if (x_ != nullptr) XCloseDisplay(X(x_));
  // The test also keeps out -1, the value before or after a failed fork, since kill(-1) would
  // signal every process it may reach.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  std::filesystem::remove(log_);
}

namespace {

// A window of that title, viewable, among the window and those below it
// (under a window manager the program's window sits inside a frame).
Window Titled(Display* display, Window window, const std::string& title, int depth) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) {
    const bool same = title == name;
    XFree(name);
    XWindowAttributes attributes;
    if (same && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
      return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  // The depth limits how far below the starting window the search goes. A window with the right
  // title that is not viewable does not end it; its children are still looked at.
  if (depth > 0 && XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && found == 0; ++i) found = Titled(display, children[i], title, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

WindowId VirtualDisplay::FindWindow(const std::string& title, std::chrono::milliseconds patience) {
  auto until = std::chrono::steady_clock::now() + patience;
  // The look comes before the clock is checked, so even a patience of zero gets one.
  do {
    if (Window found = Titled(X(x_), DefaultRootWindow(X(x_)), title, 3)) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < until);
  return 0;
}

bool VirtualDisplay::StartWindowManager() {
  manager_ = std::make_unique<Child>(std::vector<std::string>{"openbox"}, Environment(name_), ".");
  // A window manager that runs says so on the root window.
  Atom check = XInternAtom(X(x_), "_NET_SUPPORTING_WM_CHECK", False);
  for (int tries = 0; tries < 250; ++tries) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(X(x_), DefaultRootWindow(X(x_)), check, 0, 1, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) == Success &&
        data != nullptr) {
      XFree(data);
      // Success is also returned when the property does not exist, so the item count decides.
      if (items > 0) return true;
    }
    // This wait is both the pause between looks and the check that openbox is still running; 250
    // rounds make about five seconds.
    if (manager_->Wait(std::chrono::milliseconds(20))) return false;
  }
  return false;
}

bool VirtualDisplay::Fullscreen(WindowId window) {
  Atom state = XInternAtom(X(x_), "_NET_WM_STATE", False);
  Atom full = XInternAtom(X(x_), "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(X(x_), window, state, 0, 64, False, XA_ATOM, &type, &format, &items, &after, &data) ==
          Success &&
      data != nullptr) {
    // Xlib hands over 32-bit property items as an array of longs, whatever the size of a long, so
    // they can be read as Atoms directly.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < items; ++i) found = found || atoms[i] == full;
    XFree(data);
  }
  return found;
}

std::pair<int, int> VirtualDisplay::Size(WindowId window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(X(x_), window, &attributes) == 0) return {0, 0};
  return {attributes.width, attributes.height};
}

Screen VirtualDisplay::Capture(WindowId window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(X(x_), window, &attributes) == 0) return {};
  XImage* image = XGetImage(X(x_), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  const Box box(attributes.width, attributes.height);
  // Stored row by row: pixel (x, y) is at y * 320 + x.
  Screen screen(kWidth * kHeight, 0xFF);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      screen[y * kWidth + x] = ColourOf(XGetPixel(image, box.WindowX(x), box.WindowY(y)));
  }
  XDestroyImage(image);
  return screen;
}

Look VirtualDisplay::Inspect(WindowId window) {
  Look look;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(X(x_), window, &attributes) == 0) return look;
  XImage* image = XGetImage(X(x_), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return look;
  const Box box(attributes.width, attributes.height);
  look.screen.assign(kWidth * kHeight, 0xFF);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      look.screen[y * kWidth + x] = ColourOf(XGetPixel(image, box.WindowX(x), box.WindowY(y)));
  }
  // Set only once there is a picture, so a failed look reports both as false. This second pass
  // visits every window pixel, because a blend at the edge of an enlarged pixel would escape the
  // samples taken at the middles.
  look.sharp = look.barsBlack = true;
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
      const std::uint8_t colour = ColourOf(XGetPixel(image, x, y));
      if (inside && colour == 0xFF) look.sharp = false;
      if (!inside && colour != 0) look.barsBlack = false;
    }
  }
  XDestroyImage(image);
  return look;
}

std::uint8_t VirtualDisplay::ScreenPixel(WindowId window, int x, int y) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(X(x_), window, &attributes) == 0) return 0xFF;
  const Box box(attributes.width, attributes.height);
  // Fetches a single pixel instead of the whole window, hence position (0, 0) below. A result of
  // 0xFF can mean a failed read as well as a colour outside the palette.
  XImage* image = XGetImage(X(x_), window, box.WindowX(x), box.WindowY(y), 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0xFF;
  const std::uint8_t value = ColourOf(XGetPixel(image, 0, 0));
  XDestroyImage(image);
  return value;
}

bool VirtualDisplay::Type(WindowId window, const std::string& keys) {
  // --sync holds the key back until the window has the focus. The keys travel as one argument, so
  // a call sends one key or combination, such as alt+Return.
  Child xdotool({"xdotool", "windowfocus", "--sync", std::to_string(window), "key", "--delay", "30", keys},
                Environment(name_), ".");
  return xdotool.Wait(std::chrono::seconds(10)) == 0;
}

bool VirtualDisplay::Resize(WindowId window, int width, int height) {
  return Resize(window, width, height, {width, height});
}

bool VirtualDisplay::Resize(WindowId window, int width, int height, std::pair<int, int> expected) {
  XResizeWindow(X(x_), window, width, height);
  // Makes the server handle the request before the first look at the size. The new size may still
  // come later, so it is polled for about two seconds.
  XSync(X(x_), False);
  for (int tries = 0; tries < 100; ++tries) {
    if (Size(window) == expected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void VirtualDisplay::Close(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(X(x_), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(X(x_), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  // It is a request to close, and the program itself decides how to end.
  XSendEvent(X(x_), window, False, NoEventMask, &event);
  XSync(X(x_), False);
}

}  // namespace window_test
