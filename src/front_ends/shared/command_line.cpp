/*
 * Parses the options first, then answers help or version, and only then chooses folders, so that
 * asking for help never depends on a usable folder. Each false return leaves the exit status in
 * `status`.
 */
#include "front_ends/shared/command_line.h"

#include <cstdio>
#include <string>

#include "front_ends/shared/program_info.h"
#include "front_ends/shared/tutor_folders.h"

namespace runner {

bool ReadCommandLine(int argc, const char* const* argv, const char* program, void (*printHelp)(), Options& options,
                     int& status) {
  std::string error;
  status = 0;
  if (!ParseOptions(argc, argv, options, error)) {
    status = program_info::RefuseUsage(program, error);
    return false;
  }
  if (options.help || options.version) {
    options.help ? printHelp() : program_info::PrintVersion(program);
    return false;
  }
  const FolderFault fault = ChooseFolders(options, ReadSurroundings(), options.machine, error);
  if (fault == FolderFault::None) return true;
  // Only an unusable choice of folder counts as a usage error; other folder faults are failures.
  status = program_info::Fail(
      program, error, fault == FolderFault::Unusable ? program_info::kStatusUsage : program_info::kStatusFailure);
  return false;
}

}  // namespace runner
