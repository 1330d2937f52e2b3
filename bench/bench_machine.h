// One stand-in PC for the whole benchmark run, powered on in the build
// directory (where PAK\ lies) and taken to the main menu once, so that its
// pages, its glyph sheet and the menu screen are there to measure with.
#pragma once

#include <cstdint>
#include <filesystem>

namespace bench {

struct MenuMachine {
  bool ready = false;                  // the tutor reached its main menu
  std::uint8_t menuScreen[16384] = {}; // the screen as the menu shows it
};

const MenuMachine& AtMainMenu();

const std::filesystem::path& BuildDir();

}  // namespace bench
