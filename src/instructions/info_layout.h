// Where the instructions text goes on the screen.
#pragma once

#include <cstdint>

namespace instructions {

constexpr int kLineBuffer = 40;
// The box spans columns 1 to 38 with its frame; a line centred on column 20
// stays inside the frame up to 36 characters, so wider lines are broken.
constexpr int kBoxColumns = 36;
constexpr std::uint8_t kTitleRow = 14;
constexpr std::uint8_t kFirstTextRow = 14;
constexpr std::uint8_t kBelowTitleRow = 16;
constexpr std::uint8_t kLastTextRow = 23;

}  // namespace instructions
