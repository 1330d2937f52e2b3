// X errors that are no fault of the tutor's.
#pragma once

namespace sdl_window {

// SDL wakes its own wait for events by sending the window an event through a
// second connection to the X server; when the window is closed at once, that
// event can reach the server after the window is gone. Nothing is lost, but
// Xlib's default would end the program with status 1. Call before SDL's
// video starts (SDL keeps the handler it finds, and puts it back when it
// ends); every other error goes to the handler that was there before.
void ForgiveLateWakeups();

}  // namespace sdl_window
