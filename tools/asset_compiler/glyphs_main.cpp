// calcuvane-glyphs: the glyph drawings into font.pcx or into the source of the
// BIOS teletype font, refusing a sheet that would not read back as drawn.
#include <cstdio>
#include <cstring>

#include "glyph_sheet.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "calcuvane-glyphs: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "font") != 0 && std::strcmp(argv[1], "rom-font") != 0)) {
    std::fprintf(stderr,
                 "usage: calcuvane-glyphs font GLYPHS.txt font.pcx\n"
                 "       calcuvane-glyphs rom-font GLYPHS.txt rom_font.cpp\n");
    return 2;
  }
  const std::string source = argv[2], output = argv[3];
  std::string text, error;
  std::vector<glyphs::Glyph> drawn;
  if (!glyphs::ReadText(source, text, error)) return Fail(error);
  if (!glyphs::ParseGlyphs(text, drawn, error) || !glyphs::CheckGlyphs(drawn, error))
    return Fail(source + ": " + error);
  const bool ok = std::strcmp(argv[1], "font") == 0
                      ? pcx::WriteFile(output, pcx::Encode(glyphs::BuildSheet(drawn)), error)
                      : glyphs::WriteText(output, glyphs::RomFontSource(drawn, "assets/font/glyphs.txt"), error);
  return ok ? 0 : Fail(error);
}
