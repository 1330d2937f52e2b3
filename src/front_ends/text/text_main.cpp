// calcuvane-text: the tutor in a terminal, for a pupil who hears or feels the
// screen: the keys come from the terminal and the screen is written as lines
// of words, what changed at each wait for a key, for a screen reader or a
// braille display to follow. Works over SSH and on a console with no graphics.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "front_ends/devices/desktop_devices.h"
#include "front_ends/shared/command_line.h"
#include "front_ends/shared/glyph_sheet.h"
#include "front_ends/shared/host_clock.h"
#include "front_ends/shared/program_info.h"
#include "front_ends/shared/runner_options.h"
#include "front_ends/text/terminal.h"
#include "front_ends/text/text_front_end.h"
#include "platform/machine_control.h"
#include "shell/shell.h"

namespace {

constexpr const char* kProgram = "calcuvane-text";

void PrintHelp() {
  program_info::PrintText(
      {"Usage: calcuvane-text [OPTION]...\n"
       "Calcuvane Fractions in a terminal: the screen said as lines of words, for a\n"
       "screen reader or a braille display; the keys are the tutor's own.\n\n",
       runner::kFolderOptionsHelp, runner::kStandardOptionsHelp, "\n", runner::kEnvironmentHelp,
       "\nF2 says the whole screen again. The end of the input (Ctrl+D), a hang-up or\n"
       "Ctrl+C ends the tutor as quitting does.\n"
       "Exit status: 0 after quitting, 1 after a failure, 2 for arguments that cannot be used.\n"});
}

bool ReadCommandLine(int argc, char** argv, runner::Options& options, int& status) {
  if (!runner::ReadCommandLine(argc, argv, kProgram, PrintHelp, options, status)) return false;
  if (!options.scripted && options.dir.empty() && options.transcriptPath.empty() && options.screenshotPath.empty() &&
      options.soundPath.empty() && options.spokenPath.empty() && !options.stopAt)
    return true;
  status = program_info::RefuseUsage(kProgram, "only --records and --data are for calcuvane-text");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  runner::Options options;
  int status = 0;
  if (!ReadCommandLine(argc, argv, options, status)) return status;
  // A pupil's tutor runs on the computer's day, its problems seeded from that moment.
  runner::StartAtHostTime(options.machine);
  text_front_end::WatchForEndSignals();
  text_front_end::Terminal terminal(STDIN_FILENO);
  text_front_end::TextFrontEnd frontEnd(terminal, stdout);
  host_devices::DesktopDevices devices;
  devices.OnPrintoutAsPdf(
      [](const std::string& path) { std::printf("No printer on this computer: the pages are in %s\n", path.c_str()); });
  platform::MachineConfig machine = options.machine;
  machine.devices = &devices;
  platform::PowerOn(frontEnd, machine);
  std::string error;
  frontEnd.ReadWith(runner::LoadGlyphSheet(error));
  if (!error.empty()) std::fprintf(stderr, "calcuvane-text: %s: the screen cannot be read\n", error.c_str());
  return platform::Run(&shell::TutorMain);
}
