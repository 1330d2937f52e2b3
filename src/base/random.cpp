/*
 * Steps one shared 32-bit state per draw, returning its bits 16 to 30.
 */
#include "base/random.h"

namespace base {

namespace {
std::uint32_t next = 1;
}

void SeedRandom(std::uint32_t seed) { next = seed; }

int Random() {
  next = next * 1103515245u + 12345u;
  return static_cast<int>((next / 65536u) % 32768u);
}

}  // namespace base
