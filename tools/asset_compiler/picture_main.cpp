// calcuvane-picture: a four-colour PNG into the PCX picture the tutor loads,
// and back (to look at a built picture or glyph sheet).
#include <cstdio>
#include <cstring>

#include "formats/pcx_codec.h"
#include "formats/png_io.h"
#include "front_ends/shared/program_info.h"
#include "glyph_sheet.h"

namespace {

// Converts between four-colour PNG pictures and PCX pictures, one file per run. main picks the
// direction from the first argument and the argument count, then calls ToPcx or ToPng once. Both
// read the input whole, convert it in memory and write last, so an input that fails a check leads
// to no write. The steps report through an error string, which is handed to Fail, whose result
// becomes the exit status.
constexpr const char* kProgram = "calcuvane-picture";

int Fail(const std::string& message) { return program_info::Fail(kProgram, message); }

// A picture must never hold a glyph where the screen reader looks: it would
// read as text in every transcript of the screens it backs.
bool ReadsAsText(const std::string& glyphSource, const std::string& in, const pngio::Picture& picture,
                 std::string& error) {
  std::string text;
  std::vector<glyphs::Glyph> drawn;
  // A glyph source that cannot be read or parsed also gives true, so ToPcx refuses the picture
  // when the check could not be made.
  if (!glyphs::ReadText(glyphSource, text, error) || !glyphs::ParseGlyphs(text, drawn, error)) return true;
  const std::vector<glyphs::TextInPicture> found = glyphs::FindText(drawn, picture.pixels);
  if (found.empty()) return false;
  error = in + ": " + std::to_string(found.size()) + " places read as text, move or change them:";
  // The count above covers all the places found, but at most 12 are listed: with 20 found, the
  // message says 20 and shows the first 12.
  for (std::size_t i = 0; i < found.size() && i < 12; ++i) {
    const glyphs::TextInPicture& at = found[i];
    char line[120];
    // Codes under 32 are control characters, so '?' stands in for them; the number beside it still
    // tells which glyph matched.
    std::snprintf(line, sizeof line, "\n  at (%d, %d) glyph %d '%c' in band %d%s", at.x, at.y, at.code,
                  at.code >= 32 ? at.code : '?', at.band, at.inverse ? ", inverse" : "");
    error += line;
  }
  return true;
}

int ToPcx(const std::string& in, const std::string& out, int height, const std::string& glyphSource) {
  pngio::Picture picture;
  std::string error;
  if (!pngio::ReadPicture(in, picture, error)) return Fail(error);
  // A height of 0 lets any number of rows through, while the width must be pcx::kWidth either way.
  if (picture.width != pcx::kWidth || (height > 0 && picture.height != height))
    return Fail(in + ": the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                ", not 320 x " + (height > 0 ? std::to_string(height) : std::string("any height")));
  // This check comes before the write, so a refused picture does not replace an existing PCX.
  if (!glyphSource.empty() && ReadsAsText(glyphSource, in, picture, error)) return Fail(error);
  if (!pcx::WriteFile(out, pcx::Encode(pcx::PackPixels(picture.pixels, picture.height)), error)) return Fail(error);
  return 0;
}

int ToPng(const std::string& in, const std::string& out) {
  std::vector<std::uint8_t> file;
  pcx::Rows rows;
  std::string error;
  if (!pcx::ReadFile(in, file, error)) return Fail(error);
  if (!pcx::Decode(file, rows, error)) return Fail(in + ": " + error);
  pngio::Picture picture;
  picture.width = pcx::kWidth;
  // Only the height comes from the decoded file, so a tall glyph sheet converts back as readily as
  // a page.
  picture.height = rows.height;
  picture.pixels = pcx::UnpackPixels(rows);
  if (!pngio::WritePicture(out, picture, error)) return Fail(error);
  return 0;
}

void PrintHelp() {
  std::printf(
      "Usage: calcuvane-picture [--glyphs GLYPHS.txt] PICTURE.png PICTURE.pcx   (320 x 200)\n"
      "  or:  calcuvane-picture --any-height PICTURE.png PICTURE.pcx\n"
      "  or:  calcuvane-picture --to-png PICTURE.pcx PICTURE.png\n"
      "Turn a four-colour PNG into the PCX picture the tutor loads, or back.\n"
      "\n"
      "      --glyphs GLYPHS.txt  refuse a picture in which the screen reader would\n"
      "                           find a glyph\n"
      "      --any-height         a picture of any height (a glyph sheet)\n"
      "      --to-png             a PCX picture back into a PNG\n"
      "      --help               display this help and exit\n"
      "      --version            output version information and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
  static constexpr const char* kOptions[] = {"--glyphs", "--any-height", "--to-png", nullptr};
  int status = 0;
  if (program_info::EndsAtOptions(argc, argv, kProgram, PrintHelp, kOptions, status)) return status;
  if (argc == 4 && std::strcmp(argv[1], "--to-png") == 0) return ToPng(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "--any-height") == 0) return ToPcx(argv[2], argv[3], 0, "");
  if (argc == 3) return ToPcx(argv[1], argv[2], pcx::kPageRows, "");
  // The glyph source comes first on the command line but last in ToPcx. This form also holds the
  // picture to kPageRows, as the plain one does.
  if (argc == 5 && std::strcmp(argv[1], "--glyphs") == 0) return ToPcx(argv[3], argv[4], pcx::kPageRows, argv[2]);
  return program_info::RefuseUsage(kProgram, "give a PNG and the PCX to make, or --to-png, a PCX and the PNG");
}
