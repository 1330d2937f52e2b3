// The window as the X server has it, where SDL's own account can fall behind.
#pragma once

#include <SDL.h>

namespace sdl_window {

// SDL wakes its own wait for events by sending the window an event through a
// second connection to the X server; when the window is closed at once, that
// event can reach the server after the window is gone. Nothing is lost, but
// Xlib's default would end the program with status 1. Call before SDL's
// video starts (SDL keeps the handler it finds, and puts it back when it
// ends); every other error goes to the handler that was there before.
void ForgiveLateWakeups();

// The window's size as the X server has it now (one round trip); false
// when the window is not on X.
bool SizeOnServer(SDL_Window* window, int& width, int& height);

}  // namespace sdl_window
