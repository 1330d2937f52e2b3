// The system's own 15-bit random generator (the example algorithm of the C
// standard), so the same start time gives the same problems everywhere.
#pragma once

#include <cstdint>

namespace base {

constexpr int kRandomMax = 32767;

// What the generator keeps between calls; ResetRandom puts it back.
struct RandomState {
  std::uint32_t next = 1;
  bool operator==(const RandomState&) const = default;
};
extern RandomState state;

void ResetRandom();
void SeedRandom(std::uint32_t seed);
int Random();  // 0 to 32767

}  // namespace base
