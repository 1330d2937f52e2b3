// One stand-in PC for the whole benchmark run, powered on in the build
// directory (where PAK\ lies) and taken to the main menu once, so that its
// pages, its glyph sheet and the menu screen are there to measure with.
#pragma once

#include <filesystem>

#include "platform/machine_control.h"

namespace bench {

struct MenuMachine {
  bool ready = false;                // the tutor reached its main menu
  platform::ScreenImage menuScreen;  // the screen as the menu shows it
};

const MenuMachine& AtMainMenu();

const std::filesystem::path& BuildDir();

}  // namespace bench
