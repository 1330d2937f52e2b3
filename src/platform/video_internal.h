// Shared between the video memory and the BIOS teletype.
#pragma once

namespace platform::detail {

char* TextCells();    // the 80 x 25 characters of mode 3
void HomeTeletype();  // cursor to the top left, as a mode set leaves it

}  // namespace platform::detail
