// A bare Xlib window, the least a window on X can cost: open the display,
// make a window of the tutor's size, map it, wait for events until closed.
//
//   calcuvane-bare-x-window
#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 960, 720, 0,
                                      BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, "Bare Xlib Window");
  Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &close, 1);
  XSelectInput(display, window, ExposureMask | StructureNotifyMask);
  XMapWindow(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == close) break;
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
