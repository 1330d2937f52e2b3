// The machine's screen image in the colours a person sees.
#pragma once

#include <cstdint>

#include "platform/machine_control.h"

namespace web_page {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// A 320 x 200 image of mode 4 as RGBA pixels, four bytes a pixel, in the
// machine's palette (black where an image is smaller). The result lives until
// the next call.
const std::uint8_t* ScreenColours(const platform::ScreenImage& image);

}  // namespace web_page
