/*
 * Puts an Xlib error handler in front of the current one, dropping only BadWindow errors from
 * X_SendEvent.
 */
#include "front_ends/window/x_errors.h"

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
  // On a repeated call, storing Forgive here would make it call itself endlessly.
  if (previous != &Forgive) before = previous;
}

}  // namespace sdl_window
