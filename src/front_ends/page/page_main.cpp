// The tutor in a browser page. A person opens the page with no parameters.
// For tests the page passes on the headless runner's --start and key script
// (from its query), so that its canvas can be compared with the runner's
// screenshot for the same keys.
#include <cstdio>
#include <memory>
#include <string>

#include "front_ends/shared/runner_options.h"
#include "front_ends/shared/scripted_front_end.h"
#include "platform/machine_control.h"
#include "front_ends/page/page_bridge.h"
#include "front_ends/page/page_front_end.h"
#include "front_ends/page/print_page.h"
#include "shell/shell.h"

namespace {

constexpr int kStatusUnusable = 2;

bool Scripted(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--keys") return true;
  }
  return false;
}

int Refuse(const std::string& why) {
  std::fprintf(stderr, "calcuvane: %s\n", why.c_str());
  web_page::RunEnded(kStatusUnusable, false);
  return kStatusUnusable;
}

}  // namespace

int main(int argc, char** argv) {
  runner::Options options;
  std::string error;
  if (!runner::ParseOptions(argc, argv, options, error)) return Refuse(error);

  web_page::PageFrontEnd page;
  if (Scripted(argc, argv)) {
    auto script = std::make_unique<platform::ScriptedFrontEnd>();
    if (!script->SetKeys(options.keys, &error)) return Refuse(error);
    page.UseScript(std::move(script));
  }
  web_page::PageDevices devices;
  options.machine.devices = &devices;
  platform::PowerOn(page, options.machine);
  return page.Run(&shell::TutorMain);
}
