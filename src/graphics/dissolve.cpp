// The random dissolve that reveals a page on the screen.
#include <utility>

#include "base/random.h"
#include "graphics/graphics.h"
#include "graphics/page_access.h"
#include "platform/machine.h"

namespace gfx {
namespace {

// How many entries pass between two chances for the front end to show the screen.
constexpr int kEntriesPerShow = 100;

std::uint16_t (&dissolveOrder)[kDissolveEntries] = state.dissolveOrder;

void CopyWord(const std::uint8_t* src, std::uint8_t* dst, int row, int column) {
  const long offset = static_cast<long>(rowOffset[row]) + column;
  dst[offset] = src[offset];
  dst[offset + 1] = src[offset + 1];
}

}  // namespace

void BuildDissolveOrder(int swaps) {
  for (int i = 0; i < kDissolveEntries; ++i) dissolveOrder[i] = static_cast<std::uint16_t>(2 * i);
  for (int n = 0; n < swaps; ++n) {
    const int a = base::Random() % kDissolveEntries;
    const int b = base::Random() % kDissolveEntries;
    std::swap(dissolveOrder[a], dissolveOrder[b]);
  }
}

// Every 8-pixel piece of the top half and the one 100 rows below it come
// over together, in the shuffled order.
void DissolveToScreen(std::uint8_t page) {
  const std::uint8_t* src = detail::PageBuffer(page);
  std::uint8_t* screen = detail::PageBuffer(0);
  if (!src || !screen || src == screen) return;
  constexpr int kWords = 2 * kDissolveEntries;
  for (int i = 0; i < kDissolveEntries; ++i) {
    const int b = dissolveOrder[i];
    CopyWord(src, screen, b / 80, b % 80);
    CopyWord(src, screen, (b + 8000) / 80, b % 80);
    if ((i + 1) % kEntriesPerShow == 0) platform::DissolveProgress(2 * (i + 1), kWords);
  }
}

}  // namespace gfx
