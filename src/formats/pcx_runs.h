// The run-length data of a PCX picture, apart from where its bytes come from
// and where its scan lines go: a byte below C0h stands for itself, a byte of
// C0h or above is a run of its low six bits' worth of the byte after it. What
// a reader does at the end of the data is its own: the tutor reads on, the
// tools refuse.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pcx {

constexpr std::uint8_t kRunFlag = 0xC0;  // top two bits set: a run byte
constexpr std::uint8_t kRunCount = 0x3F;

struct RunsRead {
  std::size_t filled;  // bytes of out written
  bool endedInRun;     // the data ended between a run byte and its value
};

// Fills out[0, size) from next(), which gives the next byte 0 to 255 or -1
// at the end of the data. A run goes on across scan lines; what would pass
// the end of out is dropped. Stops early only at the end of the data.
template <typename Next>
RunsRead ReadRuns(Next&& next, std::uint8_t* out, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const int first = next();
    if (first < 0) return {filled, false};
    std::size_t count = 1;
    int value = first;
    if ((first & kRunFlag) == kRunFlag) {
      value = next();
      if (value < 0) return {filled, true};
      count = static_cast<std::size_t>(first & kRunCount);
    }
    count = std::min(count, size - filled);
    std::fill_n(out + filled, count, static_cast<std::uint8_t>(value));
    filled += count;
  }
  return {filled, false};
}

}  // namespace pcx
