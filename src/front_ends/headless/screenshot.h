// The screenshot: the image of a mode-4 screen as a 320 by 200 PNG in the
// four colours.
#pragma once

#include <string>

#include "platform/machine_control.h"

namespace runner {

bool WriteScreenshot(const std::string& path, const platform::ScreenImage& screen, std::string& error);

}  // namespace runner
