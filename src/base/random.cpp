/*
 * Steps a 32-bit linear congruential state and returns bits 16 to 30 of it.
 */
#include "base/random.h"

namespace base {

RandomState state;

void ResetRandom() { state = RandomState{}; }

void SeedRandom(std::uint32_t seed) { state.next = seed; }

int Random() {
  state.next = state.next * 1103515245u + 12345u;
  return static_cast<int>((state.next / 65536u) % 32768u);
}

}  // namespace base
