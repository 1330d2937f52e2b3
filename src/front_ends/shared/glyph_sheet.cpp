/*
 * Loads the picture of the glyphs from the machine's disk or a host file and makes a screen reader
 * of it. Both loaders gather the whole file and pass it to GlyphSheetFromPcx, then put the file's
 * name before any error from it.
 */
#include "front_ends/shared/glyph_sheet.h"

#include "formats/pcx_codec.h"
#include "platform/machine.h"

namespace runner {

screen_reader::Reader GlyphSheetFromPcx(const std::vector<std::uint8_t>& file, std::string& error) {
  error.clear();
  pcx::Rows rows;
  // A failed decode returns an empty reader with the reason in error, so callers must look at
  // error.
  if (!pcx::Decode(file, rows, error)) return {};
  return screen_reader::Reader(rows.bytes.data(), rows.height);
}

screen_reader::Reader LoadGlyphSheet(std::string& error) {
  constexpr const char* kName = "PAK\\font.pcx";
  error.clear();
  dos::File file = dos::Open(kName, "rb");
  if (!file) {
    error = std::string(kName) + " cannot be opened";
    return {};
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  // Reads 4096 bytes at a time until a read gives 0; a short last chunk adds only the bytes it
  // got.
  while (const std::size_t got = dos::Read(file.get(), chunk, sizeof chunk))
    bytes.insert(bytes.end(), chunk, chunk + got);
  screen_reader::Reader reader = GlyphSheetFromPcx(bytes, error);
  if (!error.empty()) error = std::string(kName) + ": " + error;
  return reader;
}

screen_reader::Reader LoadGlyphSheetFile(const std::string& path, std::string& error) {
  error.clear();
  std::vector<std::uint8_t> bytes;
  if (!pcx::ReadFile(path, bytes, error)) return {};
  screen_reader::Reader reader = GlyphSheetFromPcx(bytes, error);
  if (!error.empty()) error = path + ": " + error;
  return reader;
}

}  // namespace runner
