// calcuvane: the tutor in a window with sound.
//
// A person starts it with no arguments (or --records, --data). For tests it
// also takes the headless runner's --dir, --start and key script (--keys,
// --keys-file), so that its screen can be compared with the runner's for the
// same keys.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "front_ends/shared/command_line.h"
#include "front_ends/shared/host_clock.h"
#include "front_ends/shared/program_info.h"
#include "front_ends/shared/runner_options.h"
#include "front_ends/shared/script_seat.h"
#include "front_ends/window/devices_on_demand.h"
#include "front_ends/window/screen_view.h"
#include "front_ends/window/speaker_audio.h"
#include "front_ends/window/window_front_end.h"
#include "front_ends/window/x_window.h"
#include "platform/machine_control.h"
#include "records/folder_records.h"
#include "shell/shell.h"

namespace {

constexpr const char* kTitle = "Calcuvane Fractions";
constexpr int kWindowWidth = 960;  // 320 x 200 at the 4:3 shape, three times over
constexpr int kWindowHeight = 720;

constexpr const char* kProgram = "calcuvane";

void PrintHelp() {
  program_info::PrintText(
      {"Usage: calcuvane [OPTION]...\n"
       "Calcuvane Fractions: a tutor for adding and subtracting fractions and mixed\n"
       "numerals, in a window with sound.\n\n",
       runner::kFolderOptionsHelp, runner::kStandardOptionsHelp, "\nFor tests, as calcuvane-headless takes them:\n",
       runner::kScriptOptionsHelp, "\n", runner::kEnvironmentHelp,
       "\nF11 or Alt+Enter switches fullscreen; closing the window quits.\n"
       "Exit status: 0 after quitting, 1 after a failure, 2 for arguments that cannot be used.\n"});
}

// The command line into options; a status to end with when there is nothing to run.
bool ReadCommandLine(int argc, char** argv, runner::Options& options, int& status) {
  if (!runner::ReadCommandLine(argc, argv, kProgram, PrintHelp, options, status)) return false;
  if (options.transcriptPath.empty() && options.screenshotPath.empty() && options.soundPath.empty() &&
      options.spokenPath.empty() && !options.stopAt)
    return true;
  status = program_info::RefuseUsage(
      kProgram, "--transcript, --screenshot, --sound, --spoken and --stop-at belong to calcuvane-headless");
  return false;
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// SDL would quietly draw into memory when it finds no screen; a pupil would
// see nothing at all.
bool DrawsIntoNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// The window, its sound and the tutor, all gone before SDL is shut down.
int RunInWindow(const platform::MachineConfig& machine, platform::ScriptSeat script) {
  sdl_window::ScreenView view;
  std::string error;
  if (!view.Open(kTitle, kWindowWidth, kWindowHeight, error)) {
    return program_info::Fail(kProgram, "cannot open the window: " + error);
  }
  // The host's sound is looked for at the first tone; without it the tutor runs on, silent.
  sdl_window::SpeakerAudio audio;

  sdl_window::WindowFrontEnd window(view, audio);
  window.UseScript(std::move(script));
  sdl_window::DevicesOnDemand devices(sdl_window::DevicesModuleBesideProgram());
  // The title says where the pages went until the next printout.
  devices.OnPrintoutAsPdf([&view](const std::string& path) {
    const std::string title = std::string(kTitle) + " - no printer: the pages are in " + path;
    SDL_SetWindowTitle(SDL_GetWindowFromID(view.WindowId()), title.c_str());
  });
  platform::MachineConfig config = machine;
  config.devices = &devices;
  records::FolderRecords classRecords(config.directory);
  config.records = &classRecords;
  platform::PowerOn(window, config);
  int status = platform::Run(&shell::TutorMain);
  window.HoldLastWords(status);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  runner::Options options;
  int status = 0;
  if (!ReadCommandLine(argc, argv, options, status)) return status;
  // A pupil's tutor runs on the computer's day; a replayed script keeps the
  // fixed moment its screens were made at.
  if (!options.startGiven && !options.scripted) runner::StartAtHostTime(options.machine);
  std::string error;
  platform::ScriptSeat script(platform::ScriptSeat::WhenItRunsOut::GoOnLive);
  if (options.scripted && !script.Take(options.keys, error)) {
    return program_info::Fail(kProgram, error, program_info::kStatusUsage);
  }

  if (!HasDisplay() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    return program_info::Fail(kProgram,
                              "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  // Before SDL's video starts, so that SDL keeps it under its own and puts it back at the end.
  sdl_window::ForgiveLateWakeups();
  // A tutor that waits on a menu for an hour should let the screen rest.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return program_info::Fail(kProgram, std::string("cannot open the window: ") + SDL_GetError());
  }
  if (DrawsIntoNothing() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    return program_info::Fail(kProgram, "no display to open the window on (SDL found no screen)");
  }

  // The tutor has no use for the mouse; its moves should not wake a waiting window.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
    SDL_EventState(type, SDL_IGNORE);

  status = RunInWindow(options.machine, std::move(script));
  SDL_Quit();
  return status;
}
