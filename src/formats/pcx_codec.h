// ZSoft PCX pictures of the four-colour mode-4 screen: 2 bits a pixel, one
// plane, 80 bytes a scan line, run-length encoded. Used by the asset compiler
// (pictures and the glyph sheet into PAK\) and by the tools that read screens
// back.
//
// Three forms of a picture meet here:
//   - pixels: one byte per pixel, values 0..3, row after row (what PNG gives);
//   - rows:   4 pixels a byte, leftmost pixel in bits 7 and 6, 80 bytes a row,
//             rows one after the other (what a PCX file holds);
//   - page:   the 16384-byte mode-4 layout, even rows in the first 8 KB bank
//             and odd rows in the second (what the screen and pages hold).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/mode4_layout.h"

namespace pcx {

constexpr int kWidth = mode4_layout::kWidth;               // pixels a row
constexpr int kBytesPerLine = mode4_layout::kBytesPerRow;  // 4 pixels a byte
constexpr int kPageRows = mode4_layout::kHeight;
constexpr int kPageBytes = static_cast<int>(mode4_layout::kPageBytes);
constexpr int kHeaderBytes = 128;

// A picture in the rows form. height rows of kBytesPerLine bytes.
struct Rows {
  int height = 0;
  std::vector<std::uint8_t> bytes;  // height * kBytesPerLine
};

// Pixel values 0..3 (higher bits ignored), width kWidth, any height, into rows.
Rows PackPixels(const std::vector<std::uint8_t>& pixels, int height);
// Rows into pixel values 0..3, kWidth by rows.height.
std::vector<std::uint8_t> UnpackPixels(const Rows& rows);

// The 200 rows of a 16384-byte mode-4 page, and back. PageFromRows uses the
// first 200 rows (missing rows stay 0); the gap bytes between the banks are 0.
Rows RowsFromPage(const std::uint8_t* page);
std::vector<std::uint8_t> PageFromRows(const Rows& rows);

// A complete PCX file: the 128-byte header (manufacturer 10, version 5,
// encoding 1, 2 bits a pixel, window 0,0 to 319,height-1, 80 bytes a line,
// one plane, the palette of black, cyan, magenta and white) followed
// by the run-length encoded rows. Runs never cross a scan line.
std::vector<std::uint8_t> Encode(const Rows& rows);

// Reads a PCX file written in this form (2 bits a pixel, one plane, 80 bytes
// a line; the height from the header's window). Runs may cross scan lines.
// On failure returns false and says why in error; rows is left empty.
bool Decode(const std::vector<std::uint8_t>& file, Rows& rows, std::string& error);

// Whole files. Error texts name the path.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace pcx
