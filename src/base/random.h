// The system's own 15-bit random generator (the example algorithm of the C
// standard), so the same start time gives the same problems everywhere.
#pragma once

#include <cstdint>

namespace base {

constexpr int kRandomMax = 32767;

void SeedRandom(std::uint32_t seed);
int Random();  // 0 to 32767

}  // namespace base
