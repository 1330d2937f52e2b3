// Video memory, the two modes the program uses, and the text screen of mode 3.
#include <array>
#include <cstring>

#include "formats/mode4_layout.h"
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "platform/machine_internal.h"
#include "platform/video_internal.h"

namespace platform {

namespace {
namespace video {
std::array<std::uint8_t, kVideoBytes> memory{};
std::array<std::uint8_t, kVideoBytes> lastGraphics{};  // mode 4 as it was when mode 3 was set
std::array<char, kTextColumns * kTextRows> text{};
std::uint8_t mode = 3;
}  // namespace video
}  // namespace

std::uint8_t* VideoMemory() { return video::memory.data(); }

std::uint8_t VideoMode() { return video::mode; }

const char* TextScreen() { return video::text.data(); }

void SetVideoMode(std::uint8_t mode) {
  // Only the two modes the program knows; any other number leaves the screen be.
  if (mode != 3 && mode != 4) return;
  if (video::mode == 4 && mode == 3) video::lastGraphics = video::memory;
  video::mode = mode;
  video::memory.fill(0);
  video::text.fill(' ');
  detail::HomeTeletype();
}

namespace detail {

void ResetVideo() {
  video::memory.fill(0);
  video::lastGraphics.fill(0);
  video::text.fill(' ');
  video::mode = 3;
  HomeTeletype();
  ForgetRenderedScreen();
}

char* TextCells() { return video::text.data(); }

std::uint8_t* GraphicsRow(int y) { return video::memory.data() + mode4_layout::RowOffset(y); }

const std::uint8_t* LastGraphicsPage() { return video::mode == 4 ? video::memory.data() : video::lastGraphics.data(); }

}  // namespace detail
}  // namespace platform
