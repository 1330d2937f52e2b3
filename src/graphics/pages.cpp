// Picture pages, their row tables and the video mode.
#include <cstdio>
#include <new>

#include "graphics/graphics.h"
#include "graphics/page_access.h"
#include "platform/machine.h"

namespace gfx {

// One shared state: pages, rowOffset and the rest are references into it, so assigning over it
// resets them all in place.
GraphicsState state;

namespace detail {
void FatalStop(const char* message) {
  SetVideoMode(3);
  platform::ConsoleWrite(message);
  dos::Exit(1);
}

void ResetPages() {
  pages[0] = platform::VideoMemory();
  // Even and odd rows lie in separate banks: row 3 starts at 80 + 8192 = 8272.
  for (int y = 0; y < 200; ++y) rowOffset[y] = static_cast<std::uint32_t>(RowStart(y));
}
}  // namespace detail

void InitGraphics(std::uint8_t mode, int pageCount) {
  FreePages();
  detail::ResetPages();
  // Page 0 is the screen, so a request for 6 allocates pages 1 to 4.
  if (pageCount > kPageCount - 1) pageCount = kPageCount - 1;
  for (int page = 1; page <= pageCount; ++page) {
    pages[page] = new (std::nothrow) std::uint8_t[kPageBytes]();
    if (!pages[page]) {
      char message[64];
      std::snprintf(message, sizeof message, "Error: InitGraphics ( not enough memory for page %d )\n", page);
      detail::FatalStop(message);
    }
  }
  detail::ResetShapes();
  SetVideoMode(mode);
}

void ResetGraphics() {
  FreeAllWindows();
  FreeAllShapes();
  FreePages();
  // This overwrites the pointers, so what they own must be freed first.
  state = GraphicsState{};
  detail::ResetPages();
}

void SetVideoMode(std::uint8_t mode) { platform::SetVideoMode(mode); }

void FreePages() {
  for (int page = 1; page < kPageCount; ++page) {
    delete[] pages[page];
    // Null lets FreePages run again and makes PageBuffer report no page.
    pages[page] = nullptr;
  }
}

}  // namespace gfx
