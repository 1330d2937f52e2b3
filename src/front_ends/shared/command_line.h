// The command line of the desktop programs (the window and the headless
// runner), read the one way: --help and --version answered, a command line
// that cannot be used refused in one line, the folders chosen.
#pragma once

#include "front_ends/shared/runner_options.h"

namespace runner {

// Reads argv into options and chooses the tutor's folders. False when the
// program has nothing to run and should end with `status`: 0 after --help
// (printHelp) or --version, 2 for a command line that cannot be used, 1 when
// the records folder cannot be made.
bool ReadCommandLine(int argc, const char* const* argv, const char* program, void (*printHelp)(), Options& options,
                     int& status);

}  // namespace runner
