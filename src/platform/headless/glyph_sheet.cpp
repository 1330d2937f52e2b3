/*
 * Reads the whole picture file through the machine's DOS calls, decodes it in memory and builds
 * the screen reader from the decoded rows; either failure returns an empty reader.
 */
#include "platform/headless/glyph_sheet.h"

#include <cstdint>
#include <vector>

#include "pcx_codec.h"
#include "platform/machine.h"

namespace runner {

screen_reader::Reader LoadGlyphSheet(std::string& error) {
  constexpr const char* kName = "PAK\\font.pcx";
  dos::File file = dos::Open(kName, "rb");
  if (!file) {
    error = std::string(kName) + " cannot be opened";
    return {};
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  while (const std::size_t got = dos::Read(file.get(), chunk, sizeof chunk)) bytes.insert(bytes.end(), chunk, chunk + got);
  pcx::Rows rows;
  if (!pcx::Decode(bytes, rows, error)) {
    // Whatever Decode left in error stays, behind the file name.
    error = std::string(kName) + ": " + error;
    return {};
  }
  return screen_reader::Reader(rows.bytes.data(), rows.height);
}

}  // namespace runner
