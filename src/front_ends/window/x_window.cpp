/*
 * Drops BadWindow errors from X_SendEvent before the earlier handler sees them, and separately
 * reads a window's size through SDL's native X11 handles.
 */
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

bool SizeOnServer(SDL_Window* window, int& width, int& height) {
  SDL_SysWMinfo info;
  // SDL checks this version to know the struct's layout, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes attributes;
  // Zero means failure; width and height stay untouched whenever false is returned.
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

}  // namespace sdl_window
