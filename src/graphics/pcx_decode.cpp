// The tutor's reading of PCX run-length data: lenient, as it always was. It
// needs nothing but the page, so that the fuzz target can drive it on its own.
#include "graphics/pcx_decode.h"

#include <algorithm>

#include "formats/pcx_runs.h"
#include "graphics/page_access.h"

namespace gfx {

void DecodePcxRuns(std::uint8_t* page, NextByte next, void* source) {
  constexpr int kRows = 200, kRowBytes = 80;
  std::uint8_t rows[kRows * kRowBytes];
  // The end of the data reads as FFh, so the rows always fill.
  pcx::ReadRuns(
      [&] {
        const int b = next(source);
        return b < 0 ? 0xFF : b;
      },
      rows, sizeof rows);
  for (int row = 0; row < kRows; ++row) {
    const std::uint8_t* line = rows + row * kRowBytes;
    std::copy(line, line + kRowBytes, page + detail::RowStart(row));
  }
}

}  // namespace gfx
