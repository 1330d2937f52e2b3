// calcuvane-printer-description: the readable text form of a printer
// description to the 449-byte .pd file, and back.
//
//   calcuvane-printer-description compile DESCRIPTION.txt PRINTER.PD
//   calcuvane-printer-description dump PRINTER.PD [DESCRIPTION.txt]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "text_form.h"

namespace {

bool ReadAll(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteAll(const char* path, const void* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

int Compile(const char* source, const char* target) {
  std::string text;
  if (!ReadAll(source, text)) {
    std::fprintf(stderr, "cannot read %s\n", source);
    return 1;
  }
  printing::PrinterDescription description;
  std::string error;
  if (!printer_description::ParseTextForm(text, description, error)) {
    std::fprintf(stderr, "%s: %s\n", source, error.c_str());
    return 1;
  }
  // A shipped description must drive the print head.
  if (const char* reason = printing::UnusableDescriptionReason(description)) {
    std::fprintf(stderr, "%s: %s\n", source, reason);
    return 1;
  }
  std::uint8_t bytes[printing::kDescriptionBytes];
  printing::EncodePrinterDescription(description, bytes);
  if (!WriteAll(target, bytes, sizeof bytes)) {
    std::fprintf(stderr, "cannot write %s\n", target);
    return 1;
  }
  return 0;
}

int Dump(const char* source, const char* target) {
  std::string bytes;
  if (!ReadAll(source, bytes)) {
    std::fprintf(stderr, "cannot read %s\n", source);
    return 1;
  }
  printing::PrinterDescription description;
  if (!printing::DecodePrinterDescription(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                          description)) {
    std::fprintf(stderr, "%s: %zu bytes, a description has %zu\n", source, bytes.size(),
                 printing::kDescriptionBytes);
    return 1;
  }
  std::string text = printer_description::FormatTextForm(description);
  if (const char* reason = printing::UnusableDescriptionReason(description)) {
    text = "# not usable: " + std::string(reason) + "\n" + text;
  }
  if (target == nullptr) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  if (!WriteAll(target, text.data(), text.size())) {
    std::fprintf(stderr, "cannot write %s\n", target);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "compile") == 0) return Compile(argv[2], argv[3]);
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "dump") == 0) return Dump(argv[2], argc == 4 ? argv[3] : nullptr);
  std::fprintf(stderr,
               "usage: %s compile DESCRIPTION.txt PRINTER.PD\n"
               "       %s dump PRINTER.PD [DESCRIPTION.txt]\n",
               argv[0], argv[0]);
  return 2;
}
