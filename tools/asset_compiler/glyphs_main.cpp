// calcuvane-glyphs: the glyph drawings into font.pcx or into the source of the
// BIOS teletype font, refusing a sheet that would not read back as drawn.
#include <cstdio>
#include <cstring>

#include "front_ends/shared/program_info.h"
#include "glyph_sheet.h"

namespace {

constexpr const char* kProgram = "calcuvane-glyphs";

int Fail(const std::string& message) { return program_info::Fail(kProgram, message); }

void PrintHelp() {
  std::printf(
      "Usage: calcuvane-glyphs font GLYPHS.txt font.pcx\n"
      "  or:  calcuvane-glyphs rom-font GLYPHS.txt rom_font.cpp\n"
      "Draw the glyph drawings of GLYPHS.txt into the tutor's glyph sheet, or into\n"
      "the source of the machine's teletype font; a sheet on which two glyphs could\n"
      "be read as each other is refused.\n"
      "\n"
      "      --help     display this help and exit\n"
      "      --version  output version information and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
  static constexpr const char* kNoOptions[] = {nullptr};
  int status = 0;
  // When this returns true the run is over, and status holds the exit code to hand back.
  if (program_info::EndsAtOptions(argc, argv, kProgram, PrintHelp, kNoOptions, status)) return status;
  // Both commands take the same two file names, so one count serves for both and the command word
  // is compared again only when the output is made.
  if (argc != 4 || (std::strcmp(argv[1], "font") != 0 && std::strcmp(argv[1], "rom-font") != 0))
    return program_info::RefuseUsage(kProgram, "give font or rom-font, the glyph drawings and the file to make");
  const std::string source = argv[2], output = argv[3];
  std::string text, error;
  std::vector<glyphs::Glyph> drawn;
  if (!glyphs::ReadText(source, text, error)) return Fail(error);
  // The check runs only on a complete parse. Messages from these two name a line or a glyph but no
  // file, so the source path is put in front; the message from ReadText is passed on as it is.
  if (!glyphs::ParseGlyphs(text, drawn, error) || !glyphs::CheckGlyphs(drawn, error))
    return Fail(source + ": " + error);
  // The output is first touched here, so a refused sheet leaves an existing file alone. The name
  // written into the font source is a fixed string, which makes the result depend on the drawings
  // and not on the path given.
  const bool ok = std::strcmp(argv[1], "font") == 0
                      ? pcx::WriteFile(output, pcx::Encode(glyphs::BuildSheet(drawn)), error)
                      : glyphs::WriteText(output, glyphs::RomFontSource(drawn, "assets/font/glyphs.txt"), error);
  return ok ? 0 : Fail(error);
}
