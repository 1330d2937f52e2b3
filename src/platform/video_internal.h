// Shared between the video memory, the BIOS teletype and the screen image.
#pragma once

#include <cstdint>

namespace platform::detail {

char* TextCells();    // the 80 x 25 characters of mode 3
void HomeTeletype();  // cursor to the top left, as a mode set leaves it

// The 80 bytes of pixel row y (0 to 199) of the mode-4 screen.
std::uint8_t* GraphicsRow(int y);
// The page as last seen in mode 4 (video memory itself while in mode 4).
const std::uint8_t* LastGraphicsPage();
// RenderScreenIfChanged forgets what it rendered, as at power-on.
void ForgetRenderedScreen();

}  // namespace platform::detail
