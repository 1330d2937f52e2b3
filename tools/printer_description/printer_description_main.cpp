// calcuvane-printer-description: the readable text form of a printer
// description to the 449-byte .pd file, and back.
//
//   calcuvane-printer-description compile DESCRIPTION.txt PRINTER.PD
//   calcuvane-printer-description dump PRINTER.PD [DESCRIPTION.txt]
//   calcuvane-printer-description --help | --version
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "front_ends/shared/program_info.h"
#include "text_form.h"

namespace {

// Turns a printer description's text form into its fixed-size binary file, and back. Both
// directions pass through printing::PrinterDescription: Compile parses text into it and encodes
// it, while Dump decodes bytes into it and formats text. ReadAll and WriteAll move whole files for
// both. Compile refuses a description that cannot be used, whereas Dump still shows it with the
// reason. main chooses the direction and checks the argument count.
constexpr const char* kProgram = "calcuvane-printer-description";

bool ReadAll(const char* path, std::string& out) {
  // Binary mode keeps each byte as stored; newline translation on some platforms would alter a .pd
  // file and its length.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteAll(const char* path, const void* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // A failed open or write leaves the stream in a failed state, so this one test covers them too.
  // The flush pushes buffered bytes out first, so that an error in writing them shows here and not
  // unseen in the destructor.
  return static_cast<bool>(out.flush());
}

int Compile(const char* source, const char* target) {
  std::string text;
  if (!ReadAll(source, text)) {
    return program_info::Fail(kProgram, std::string("cannot read ") + source);
  }
  printing::PrinterDescription description;
  std::string error;
  if (!printer_description::ParseTextForm(text, description, error)) {
    return program_info::Fail(kProgram, std::string(source) + ": " + error);
  }
  // A shipped description must drive the print head.
  if (const char* reason = printing::UnusableDescriptionReason(description)) {
    return program_info::Fail(kProgram, std::string(source) + ": " + reason);
  }
  std::uint8_t bytes[printing::kDescriptionBytes];
  printing::EncodePrinterDescription(description, bytes);
  // The target is opened only after parsing and the usability test have passed, since opening it
  // truncates it; a faulty source leaves an earlier .pd file as it was.
  if (!WriteAll(target, bytes, sizeof bytes)) {
    return program_info::Fail(kProgram, std::string("cannot write ") + target);
  }
  return 0;
}

int Dump(const char* source, const char* target) {
  std::string bytes;
  if (!ReadAll(source, bytes)) {
    return program_info::Fail(kProgram, std::string("cannot read ") + source);
  }
  printing::PrinterDescription description;
  if (!printing::DecodePrinterDescription(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                          description)) {
    return program_info::Fail(kProgram, std::string(source) + ": " + std::to_string(bytes.size()) +
                                            " bytes, a description has " + std::to_string(printing::kDescriptionBytes));
  }
  std::string text = printer_description::FormatTextForm(description);
  // An unusable file is still dumped so that it can be read and corrected. The reason goes on a
  // line starting with #, which the text form treats as a comment, so the dump keeps its format.
  if (const char* reason = printing::UnusableDescriptionReason(description)) {
    text = "# not usable: " + std::string(reason) + "\n" + text;
  }
  // main passes null when no target was named, and the text then goes to standard output.
  if (target == nullptr) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  if (!WriteAll(target, text.data(), text.size())) {
    return program_info::Fail(kProgram, std::string("cannot write ") + target);
  }
  return 0;
}

void PrintHelp() {
  std::printf(
      "Usage: calcuvane-printer-description compile DESCRIPTION.txt PRINTER.PD\n"
      "  or:  calcuvane-printer-description dump PRINTER.PD [DESCRIPTION.txt]\n"
      "Turn the readable text form of a printer description into the 449-byte .pd\n"
      "file the tutor reads from PAK\\, or a .pd file back into its text form (on\n"
      "standard output when no DESCRIPTION.txt is named).\n"
      "\n"
      "      --help     display this help and exit\n"
      "      --version  output version information and exit\n"
      "\n"
      "Exit status: 0 when done, 1 when a file cannot be read, written or used, 2 for\n"
      "arguments that cannot be used.\n");
}

}  // namespace

int main(int argc, char** argv) {
  static constexpr const char* kNoOptions[] = {nullptr};
  int status = 0;
  if (program_info::EndsAtOptions(argc, argv, kProgram, PrintHelp, kNoOptions, status)) return status;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "compile" && argc == 4) return Compile(argv[2], argv[3]);
  if (command == "dump" && (argc == 3 || argc == 4)) return Dump(argv[2], argc == 4 ? argv[3] : nullptr);
  // The correct argument counts have returned above, so a known command that gets here has the
  // wrong number of arguments and is told its own form. Other words, or none, fall through to the
  // last message.
  if (command == "compile") return program_info::RefuseUsage(kProgram, "compile takes DESCRIPTION.txt PRINTER.PD");
  if (command == "dump") return program_info::RefuseUsage(kProgram, "dump takes PRINTER.PD [DESCRIPTION.txt]");
  return program_info::RefuseUsage(
      kProgram, command.empty() ? "no command: compile or dump" : "unknown command " + command + ": compile or dump");
}
