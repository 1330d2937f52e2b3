// The screenshot: a mode-4 page as a 320 by 200 PNG in the four colours.
#pragma once

#include <cstdint>
#include <string>

namespace runner {

bool WriteScreenshot(const std::string& path, const std::uint8_t* page, std::string& error);

}  // namespace runner
