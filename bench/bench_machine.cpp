#include "bench_machine.h"

#include "front_ends/shared/scripted_front_end.h"
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "shell/shell.h"

namespace bench {

const std::filesystem::path& BuildDir() {
  static const std::filesystem::path dir = CALCUVANE_BUILD_DIR;
  return dir;
}

const MenuMachine& AtMainMenu() {
  static platform::ScriptedFrontEnd front;
  static MenuMachine machine;
  static bool started = false;
  if (!started) {
    started = true;
    platform::MachineConfig config;
    config.directory = BuildDir().string();
    front.EchoConsole(false);
    platform::PowerOn(front, config);
    // No keys: the run stops at the menu's first blocking read, leaving the
    // machine as it was there (pages allocated, the glyph sheet cut).
    int status = front.Run(&shell::TutorMain);
    machine.ready = status == platform::kStatusScriptEnded && platform::VideoMode() == 4;
    platform::RenderScreen(machine.menuScreen);
  }
  return machine;
}

}  // namespace bench
