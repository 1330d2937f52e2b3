#include "front_ends/window/x_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace sdl_window {

namespace {

XErrorHandler before = nullptr;

int Forgive(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return before != nullptr ? before(display, error) : 0;
}

}  // namespace

void ForgiveLateWakeups() {
  XErrorHandler previous = XSetErrorHandler(&Forgive);
  if (previous != &Forgive) before = previous;
}

bool SizeFromServer(const SDL_SysWMmsg& message, SDL_Window* window, int& width, int& height) {
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ConfigureNotify) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  const XConfigureEvent& configure = message.msg.x11.event.xconfigure;
  if (configure.window != info.info.x11.window) return false;
  width = configure.width;
  height = configure.height;
  return true;
}

}  // namespace sdl_window
