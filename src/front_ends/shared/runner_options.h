// The command line of calcuvane-headless:
//   [--dir DIR] [--start "YYYY-MM-DD HH:MM:SS"] [--keys KEYS | --keys-file FILE]
//   [--transcript FILE] [--screenshot FILE.png] [--sound FILE] [--stop-at TICKS]
#pragma once

#include <optional>
#include <string>

#include "platform/machine_control.h"

namespace runner {

struct Options {
  platform::MachineConfig machine;     // --dir and --start
  std::string keys;                    // the key script, from --keys or the file's lines joined
  std::string transcriptPath;          // empty: none
  std::string screenshotPath;
  std::string soundPath;
  std::optional<double> stopAt;        // ticks since the run began
};

// Reads argv. On failure returns false with a one-line reason in error.
// Reads the --keys-file (its line ends are dropped); checks that --dir is a
// directory. Does not open the outputs.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// "YYYY-MM-DD HH:MM:SS", a real date and time of day from 1980 to 2099 (the
// years a DOS calendar holds).
bool ParseStart(const std::string& text, platform::MachineConfig& machine);

constexpr const char* kUsage =
    "usage: calcuvane-headless [--dir DIR] [--start \"YYYY-MM-DD HH:MM:SS\"] [--keys KEYS | --keys-file FILE]\n"
    "                          [--transcript FILE] [--screenshot FILE.png] [--sound FILE] [--stop-at TICKS]\n";

}  // namespace runner
