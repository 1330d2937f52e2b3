// calcuvane-desktop-pictures: the icons and screenshots of the desktop's
// menus and software centres, drawn from the tutor's own pictures.
//
//   calcuvane-desktop-pictures icon PICTURE.png X,Y [X,Y]... SIZE ICON.png [SIZE ICON.png]...
//   calcuvane-desktop-pictures screenshot SCREEN.png SHOT.png
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop_pictures.h"
#include "front_ends/shared/program_info.h"

namespace {

// Makes desktop icons and screenshots from four-colour PNG pictures. For icon, Icons merges the
// shapes found under one or more places into a single mask, then draws and writes that mask once
// for each size asked for. For screenshot, Screenshot reads one screen, enlarges it and writes it.
// main only chooses between the two by command word and argument count.
constexpr const char* kProgram = "calcuvane-desktop-pictures";

int Fail(const std::string& message) { return program_info::Fail(kProgram, message); }

void PrintHelp() {
  std::printf(
      "Usage: calcuvane-desktop-pictures icon PICTURE.png X,Y [X,Y]... SIZE ICON.png [SIZE ICON.png]...\n"
      "  or:  calcuvane-desktop-pictures screenshot SCREEN.png SHOT.png\n"
      "Cut the shapes under the pixels X,Y of a four-colour picture into square icons\n"
      "of SIZE pixels on a clear ground, or enlarge a 320x200 screen five times across\n"
      "and six times down, both at the 4:3 shape of the tutor's screen.\n"
      "\n"
      "      --help     display this help and exit\n"
      "      --version  output version information and exit\n");
}

// The whole text must be one decimal number: "48" passes, while "48x" and "" fail. The range is
// checked as a long, before the cast could lose anything, and value is left alone on failure.
bool Number(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || read < low || read > high) return false;
  value = static_cast<int>(read);
  return true;
}

// "X,Y" into a pixel's place.
bool Place(const std::string& text, int& x, int& y) {
  // Number refuses trailing characters, so "120,80" gives 120 and 80, but "1,2,3" fails because
  // its second part is "2,3". x may already be set when y fails.
  const std::size_t comma = text.find(',');
  return comma != std::string::npos && Number(text.substr(0, comma).c_str(), 0, 9999, x) &&
         Number(text.substr(comma + 1).c_str(), 0, 9999, y);
}

int Icons(int argc, char** argv) {
  pngio::Picture picture;
  std::string error;
  if (!pngio::ReadPicture(argv[2], picture, error)) return Fail(error);
  std::vector<bool> shape;
  int i = 3;
  // The first argument that is not a place ends the loop and leaves i on the first SIZE.
  for (int x = 0, y = 0; i < argc && Place(argv[i], x, y); ++i) {
    const std::vector<bool> part = desktop_pictures::ShapeAt(picture, x, y);
    if (part.empty()) return Fail(std::string(argv[2]) + ": no shape under " + argv[i]);
    shape.resize(part.size(), false);
    // The shapes are joined with OR, so places in separate shapes build one icon and a place
    // repeated within a shape changes nothing.
    for (std::size_t at = 0; at < part.size(); ++at) shape[at] = shape[at] || part[at];
  }
  // What remains must be whole pairs, at least one. With one place and "64 a.png 128 b.png", i is
  // 4 and argc is 8, leaving 4 arguments; without the last name 3 are left and the call is
  // refused.
  if (shape.empty() || i + 2 > argc || (argc - i) % 2 != 0)
    return program_info::RefuseUsage(kProgram, "icon takes PICTURE.png, X,Y places, then SIZE ICON.png pairs");
  // Icons are written one at a time, so a bad size or failed write leaves the earlier ones on
  // disk.
  for (; i + 1 < argc; i += 2) {
    int size = 0;
    if (!Number(argv[i], 1, 1024, size)) return Fail(std::string("size ") + argv[i] + " is not 1 to 1024");
    if (!desktop_pictures::WriteRgba(argv[i + 1], desktop_pictures::DrawIcon(picture, shape, size), error))
      return Fail(error);
  }
  return 0;
}

int Screenshot(const char* in, const char* out) {
  pngio::Picture screen;
  std::string error;
  if (!pngio::ReadPicture(in, screen, error)) return Fail(error);
  if (!pngio::WritePicture(out, desktop_pictures::Enlarge(screen), error)) return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  static constexpr const char* kNoOptions[] = {nullptr};
  int status = 0;
  if (program_info::EndsAtOptions(argc, argv, kProgram, PrintHelp, kNoOptions, status)) return status;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "icon" && argc >= 6) return Icons(argc, argv);
  if (command == "screenshot" && argc == 4) return Screenshot(argv[2], argv[3]);
  return program_info::RefuseUsage(kProgram,
                                   "give icon PICTURE.png X,Y... SIZE ICON.png..., or screenshot SCREEN.png SHOT.png");
}
