// The picture tool as the build runs it: what it turns into PCX and what it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "formats/pcx_codec.h"
#include "formats/png_io.h"

namespace {

// The process id keeps test processes that run at the same time from using each other's files.
std::string Temp(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("calcuvane_tool_" + std::to_string(getpid()) + "_" + name))
      .string();
}

// Returns what the shell reports, where zero means the tool accepted the picture. Its error output
// is dropped, since refusals are expected here.
int RunTool(const std::string& in, const std::string& out) {
  const std::string command = std::string(CALCUVANE_PICTURE_TOOL) + " --glyphs " + CALCUVANE_GLYPH_DRAWINGS + " " + in +
                              " " + out + " 2>/dev/null";
  return std::system(command.c_str());
}

TEST(PictureTool, TurnsAPictureIntoPcxAndRefusesWhatWouldMisread) {
  // The digit 1 of the shipped drawings, in cyan.
  const char* one[8] = {"...##...", "..###...", ".####...", "...##...", "...##...", ".######.", "........", "........"};
  struct Case {
    const char* what;
    int width, height;
    int glyphX, glyphY;  // where the digit is drawn, or -1
    bool accepted;
  };
  // The two glyph cases differ only in place: 40 and 28 are multiples of four, 42 and 30 are not,
  // so the second picture is refused for where its digit stands and not for holding one.
  const Case cases[] = {
      {"a plain picture", 320, 200, -1, -1, true},
      {"a glyph off the reader's grid", 320, 200, 42, 30, true},
      {"a glyph where the reader looks", 320, 200, 40, 28, false},
      {"too narrow", 312, 200, -1, -1, false},
      {"too short", 320, 96, -1, -1, false},
  };
  for (const Case& c : cases) {
    pngio::Picture picture;
    picture.width = c.width;
    picture.height = c.height;
    picture.pixels.assign(static_cast<std::size_t>(c.width) * c.height, 0);
    // Gives the plain picture something besides colour 0 to carry through the conversion.
    for (int i = 0; i < c.width; ++i) picture.pixels[i] = 2;  // a magenta top line
    if (c.glyphX >= 0)
      for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k)
          if (one[r][k] == '#') picture.pixels[(c.glyphY + r) * c.width + c.glyphX + k] = 1;
    const std::string in = Temp("in.png"), out = Temp("out.pcx");
    std::string error;
    ASSERT_TRUE(pngio::WritePicture(in, picture, error)) << error;
    // Output left by an earlier run could otherwise be decoded as if the tool had just written it.
    std::filesystem::remove(out);
    EXPECT_EQ(RunTool(in, out) == 0, c.accepted) << c.what;
    // An exit status of zero is not enough: the PCX is decoded again and must give back every
    // pixel of the picture.
    if (c.accepted) {
      std::vector<std::uint8_t> file;
      pcx::Rows rows;
      ASSERT_TRUE(pcx::ReadFile(out, file, error)) << c.what << ": " << error;
      ASSERT_TRUE(pcx::Decode(file, rows, error)) << c.what << ": " << error;
      EXPECT_EQ(pcx::UnpackPixels(rows), picture.pixels) << c.what;
    }
    std::filesystem::remove(in);
    std::filesystem::remove(out);
  }
}

}  // namespace
