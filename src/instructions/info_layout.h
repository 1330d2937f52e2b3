// Where the instructions text goes on the screen.
#pragma once

#include <cstdint>

namespace instructions {

constexpr int kLineBuffer = 40;
// A line holds up to 39 characters and is drawn whole, centred on column 20,
// the widest of them over the frame's columns. A longer one does not fit the
// screen: it is broken to the 36 columns inside the frame (the rest goes on
// the next row), so that none of it is lost.
constexpr int kLineColumns = kLineBuffer - 1;
constexpr int kBoxColumns = 36;
constexpr std::uint8_t kTitleRow = 14;
constexpr std::uint8_t kFirstTextRow = 14;
constexpr std::uint8_t kBelowTitleRow = 16;
constexpr std::uint8_t kLastTextRow = 23;

}  // namespace instructions
