// The command line of calcuvane-headless (and, in part, of the window):
//   [--dir DIR | --records DIR] [--data DIR] [--start "YYYY-MM-DD HH:MM:SS"]
//   [--keys KEYS | --keys-file FILE] [--transcript FILE] [--screenshot FILE.png]
//   [--sound FILE] [--spoken FILE] [--stop-at TICKS] [--help] [--version]
#pragma once

#include <optional>
#include <string>

#include "platform/machine_control.h"

namespace runner {

struct Options {
  platform::MachineConfig machine;  // --dir and --start
  // The folders named on the command line, empty when not given; where the
  // tutor then keeps its records and finds PAK\ is ChooseFolders' to say.
  std::string dir;             // --dir (also machine.directory)
  std::string records;         // --records
  std::string data;            // --data
  bool help = false;           // --help: say how to use it, run nothing
  bool version = false;        // --version
  bool scripted = false;       // --keys or --keys-file was given
  bool startGiven = false;     // --start was given
  std::string keys;            // the key script, from --keys or the file's lines joined
  std::string transcriptPath;  // empty: none
  std::string screenshotPath;
  std::string soundPath;
  std::string spokenPath;        // what a screen reader hears, at every wait for a key
  std::optional<double> stopAt;  // ticks since the run began
};

// Reads argv. On failure returns false with a one-line reason in error.
// Reads the --keys-file (its line ends are dropped); checks that --dir,
// --records and --data are directories. Does not open the outputs. Stops at
// --help or --version.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// "YYYY-MM-DD HH:MM:SS", a real date and time of day from 1980 to 2099 (the
// years a DOS calendar holds).
bool ParseStart(const std::string& text, platform::MachineConfig& machine);

// The help's lines for the options both desktop programs take.
constexpr const char* kFolderOptionsHelp =
    "      --records DIR     keep the pupils' records (studat.dat) in DIR\n"
    "      --data DIR        read the pictures, texts and printer descriptions (PAK\\)\n"
    "                        from DIR instead of the installed ones\n";
constexpr const char* kScriptOptionsHelp =
    "      --dir DIR         run in DIR: PAK\\ and studat.dat are looked up there\n"
    "      --start \"YYYY-MM-DD HH:MM:SS\"\n"
    "                        the machine's date and time (default 2026-01-05 09:00:00;\n"
    "                        a window with no key script starts at the computer's own)\n"
    "      --keys KEYS       type the key script KEYS\n"
    "      --keys-file FILE  type the key script in FILE (its line ends are ignored)\n";
constexpr const char* kStandardOptionsHelp =
    "      --help            display this help and exit\n"
    "      --version         output version information and exit\n";
constexpr const char* kEnvironmentHelp =
    "Environment:\n"
    "  CALCUVANE_RECORDS     the records folder, when --records is not given\n"
    "  CALCUVANE_DATA        the PAK\\ folder, when --data is not given\n"
    "  XDG_DATA_HOME         the records go to $XDG_DATA_HOME/calcuvane (default\n"
    "                        ~/.local/share/calcuvane) when nothing else names them\n";

}  // namespace runner
