/*
 * Answers the standard options and words a program's messages, leaving the exit to the caller:
 * functions hand back a status and none ends the process. EndsAtOptions settles help and version
 * through printHelp or PrintVersion and turns down unknown options through RefuseUsage. Answers go
 * to stdout and complaints to stderr, so redirected output stays free of messages.
 */
#include "front_ends/shared/program_info.h"

#include <cstdio>
#include <cstring>

namespace program_info {

const char* Version() { return CALCUVANE_VERSION; }

void PrintVersion(const char* program) { std::printf("%s (Calcuvane Fractions) %s\n", program, Version()); }

void Report(const char* program, const std::string& what) { std::fprintf(stderr, "%s: %s\n", program, what.c_str()); }

int Fail(const char* program, const std::string& why, int status) {
  Report(program, why);
  return status;
}

int RefuseUsage(const char* program, const std::string& why) {
  std::fprintf(stderr, "%s: %s (try '%s --help')\n", program, why.c_str(), program);
  return kStatusUsage;
}

void PrintText(std::initializer_list<const char*> pieces) {
  for (const char* piece : pieces) std::fputs(piece, stdout);
}

namespace {

// Compares whole arguments, so "--name=x" does not match a listed "--name". Without the closing
// nullptr the loop would run past the list.
bool Listed(const char* argument, const char* const* known) {
  for (; *known != nullptr; ++known) {
    if (std::strcmp(argument, *known) == 0) return true;
  }
  return false;
}

}  // namespace

bool EndsAtOptions(int argc, const char* const* argv, const char* program, void (*printHelp)(),
                   const char* const* known, int& status) {
  status = 0;
  // This pass comes before the check for unknown options, so "--bogus --help" prints the help
  // instead of a refusal.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0) {
      std::strcmp(argv[i], "--help") == 0 ? printHelp() : PrintVersion(program);
      return true;
    }
  }
  for (int i = 1; i < argc; ++i) {
    // A word, or "-" for standard input, is no option.
    if (argv[i][0] != '-' || argv[i][1] == '\0' || Listed(argv[i], known)) continue;
    status = RefuseUsage(program, std::string("unknown option ") + argv[i]);
    return true;
  }
  return false;
}

}  // namespace program_info
