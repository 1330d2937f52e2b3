// calcuvane-headless: the tutor on the headless machine, driven by a key
// script on a virtual clock, leaving a transcript, a screenshot and a sound
// log. Ends with the tutor's own status, or 3 (the script ran out or the stop
// tick came), 4 (keys left over), 5 (no blocking read for 10^6 ticks), 2
// (unusable arguments or outputs).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front_ends/devices/desktop_devices.h"
#include "front_ends/headless/screenshot.h"
#include "front_ends/headless/sound_log.h"
#include "front_ends/headless/spoken_log.h"
#include "front_ends/headless/transcript.h"
#include "front_ends/shared/command_line.h"
#include "front_ends/shared/glyph_sheet.h"
#include "front_ends/shared/program_info.h"
#include "front_ends/shared/runner_options.h"
#include "front_ends/shared/scripted_front_end.h"
#include "platform/machine_control.h"
#include "records/folder_records.h"
#include "shell/shell.h"

namespace {

constexpr const char* kProgram = "calcuvane-headless";
constexpr int kStatusUnusable = 2;

int Refuse(const std::string& why) { return program_info::Fail(kProgram, why, kStatusUnusable); }

void PrintHelp() {
  program_info::PrintText(
      {"Usage: calcuvane-headless [OPTION]...\n"
       "Run Calcuvane Fractions on a virtual clock with scripted keys, and leave a\n"
       "transcript of its screens, a screenshot and a sound log.\n\n",
       runner::kScriptOptionsHelp, runner::kFolderOptionsHelp,
       "      --transcript FILE\n"
       "                        the screens read back as text, one at every wait for a key\n"
       "      --screenshot FILE.png\n"
       "                        the last screen as a 320x200 PNG\n"
       "      --sound FILE      a line at every change of the speaker\n"
       "      --spoken FILE     what a screen reader hears, at every wait for a key\n"
       "      --stop-at TICKS   end the run at that tick of the clock\n",
       runner::kStandardOptionsHelp, "\n", runner::kEnvironmentHelp,
       "\nExit status: the tutor's own (0 after quitting, 1 after a failure), 4 if keys\n"
       "were left over, 3 when the keys ran out or the stop tick came, 5 when no key\n"
       "was waited for in 1000000 ticks, 2 for arguments or outputs that cannot be used.\n"});
}

// Opens an output named on the command line (an empty name: none wanted).
bool OpenOutput(const std::string& path, runner::OutputFile& file) {
  if (path.empty()) return true;
  file = runner::CreateOutput(path);
  return file != nullptr;
}

// The whole run, every output closed by the time it returns.
int RunTutor(const runner::Options& options) {
  std::string error;

  platform::ScriptedFrontEnd frontEnd;
  if (!frontEnd.SetKeys(options.keys, &error)) return Refuse(error);

  // Every output is made (and emptied) before the run, so that a run never
  // goes to waste on a name that cannot be written.
  runner::OutputFile transcriptFile, soundFile, screenshotProbe, spokenFile;
  if (!OpenOutput(options.transcriptPath, transcriptFile))
    return Refuse("--transcript " + options.transcriptPath + " cannot be written");
  if (!OpenOutput(options.soundPath, soundFile)) return Refuse("--sound " + options.soundPath + " cannot be written");
  if (!OpenOutput(options.spokenPath, spokenFile))
    return Refuse("--spoken " + options.spokenPath + " cannot be written");
  if (!OpenOutput(options.screenshotPath, screenshotProbe))
    return Refuse("--screenshot " + options.screenshotPath + " cannot be written");
  screenshotProbe.reset();

  host_devices::DesktopDevices devices;
  devices.OnPrintoutAsPdf([](const std::string& path) {
    program_info::Report(kProgram, "no printer on this computer: the pages are in " + path);
  });
  platform::MachineConfig machine = options.machine;
  machine.devices = &devices;
  records::FolderRecords classRecords(machine.directory);
  machine.records = &classRecords;
  platform::PowerOn(frontEnd, machine);
  // The sheet is read only for a transcript or what is spoken; without them nothing is read back.
  const bool reading = transcriptFile || spokenFile;
  const screen_reader::Reader reader = reading ? runner::LoadGlyphSheet(error) : screen_reader::Reader();
  if (reading && !error.empty()) program_info::Report(kProgram, error + ": no text is read back");

  runner::Transcript transcript(std::move(transcriptFile), reader);
  runner::SpokenLog spoken(std::move(spokenFile), reader);
  bool written = true;
  platform::ScreenImage screen;
  const auto snapshot = [&] {
    platform::RenderLastGraphicsScreen(screen);
    written = transcript.Snapshot(screen, frontEnd.Ticks()) && written;
    written = spoken.Snapshot(screen) && written;
  };
  frontEnd.OnBlockingRead(snapshot);
  if (options.stopAt) frontEnd.StopAt(*options.stopAt);

  const int status = frontEnd.Run(shell::TutorMain);

  snapshot();
  runner::SoundLog soundLog(std::move(soundFile));
  for (const platform::SoundEvent& event : frontEnd.Sounds()) soundLog.Change(event.tick, event.on, event.frequency);
  written = soundLog.Finish() && written;
  if (!options.screenshotPath.empty() &&
      !runner::WriteScreenshot(options.screenshotPath, platform::RenderLastGraphicsScreen(), error))
    return Refuse(error);
  if (!written) return Refuse("the transcript, the sound log or what was spoken could not be written in full");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  runner::Options options;
  int status = 0;
  if (!runner::ReadCommandLine(argc, argv, kProgram, PrintHelp, options, status)) return status;
  status = RunTutor(options);
  // A run the machine stopped (the script ran out, the stop tick came, no
  // blocking read) leaves the tutor where it stood, its windows open and its
  // pictures held: that is not memory lost, so the end skips the checks of a
  // normal exit, which would count it as such.
  if (status == platform::kStatusScriptEnded || status == platform::kStatusNoBlockingRead) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
