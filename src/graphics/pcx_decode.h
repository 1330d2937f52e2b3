// The tutor's reader of PCX run-length data into a page, apart from where its
// bytes come from, so that it can be driven by a file or by any run of bytes.
#pragma once

#include <cstdint>

namespace gfx {

// Source of bytes: the next byte 0 to 255, or -1 at the end.
using NextByte = int (*)(void* source);

constexpr int kPcxManufacturer = 10;
constexpr int kPcxHeaderBytes = 128;

// Decodes the data that follows the header into a 16384-byte page: 200
// scan lines of 80 bytes, each to its row of the mode-4 layout. A run goes
// on across the end of a line; what would fall below the last line is
// dropped. The end of the data reads as FFh, a run of 63 bytes of FFh.
void DecodePcxRuns(std::uint8_t* page, NextByte next, void* source);

}  // namespace gfx
