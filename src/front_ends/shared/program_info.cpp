#include "front_ends/shared/program_info.h"

#include <cstdio>
#include <cstring>

namespace program_info {

const char* Version() { return CALCUVANE_VERSION; }

void PrintVersion(const char* program) { std::printf("%s (Calcuvane Fractions) %s\n", program, Version()); }

int RefuseUsage(const char* program, const std::string& why) {
  std::fprintf(stderr, "%s: %s (try '%s --help')\n", program, why.c_str(), program);
  return kStatusUsage;
}

bool AnsweredHelpOrVersion(int argc, const char* const* argv, const char* program, void (*printHelp)()) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      printHelp();
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      PrintVersion(program);
      return true;
    }
  }
  return false;
}

namespace {

bool Listed(const char* argument, const char* const* known) {
  for (; *known != nullptr; ++known) {
    if (std::strcmp(argument, *known) == 0) return true;
  }
  return false;
}

}  // namespace

const char* UnknownOption(int argc, const char* const* argv, const char* const* known) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '-' || argv[i][1] == '\0') continue;  // a word, or "-" for standard input
    if (!Listed(argv[i], known)) return argv[i];
  }
  return nullptr;
}

}  // namespace program_info
