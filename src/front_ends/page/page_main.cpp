// The tutor in a browser page. A person opens the page with no parameters.
// For tests the page passes on the headless runner's --start and key script
// (from its query), so that its canvas can be compared with the runner's
// screenshot for the same keys.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "front_ends/page/browser_records.h"
#include "front_ends/page/page_bridge.h"
#include "front_ends/page/page_front_end.h"
#include "front_ends/page/print_page.h"
#include "front_ends/shared/host_clock.h"
#include "front_ends/shared/runner_options.h"
#include "front_ends/shared/script_seat.h"
#include "platform/machine_control.h"
#include "shell/shell.h"

namespace {

constexpr int kStatusUnusable = 2;

struct PageOptions {
  platform::MachineConfig machine;
  bool scripted = false;
  bool startGiven = false;
  std::string keys;
};

int Refuse(const std::string& why) {
  std::fprintf(stderr, "calcuvane: %s\n", why.c_str());
  web_page::RunEnded(kStatusUnusable, false);
  return kStatusUnusable;
}

// The page's script passes --dir, and --start and --keys from the page's
// query: three of the runner's options, read here rather than by the
// runner's parser, whose files and streams would more than double what the
// page downloads.
bool ReadOptions(int argc, char** argv, PageOptions& options, std::string& error) {
  for (int i = 1; i < argc; i += 2) {
    const char* flag = argv[i];
    if (i + 1 >= argc) {
      error = std::string(flag) + " needs a value";
      return false;
    }
    const char* value = argv[i + 1];
    if (std::strcmp(flag, "--dir") == 0) {
      options.machine.directory = value;
    } else if (std::strcmp(flag, "--start") == 0) {
      if (!runner::ParseStart(value, options.machine)) {
        error = std::string("--start wants \"YYYY-MM-DD HH:MM:SS\", not \"") + value + "\"";
        return false;
      }
      options.startGiven = true;
    } else if (std::strcmp(flag, "--keys") == 0) {
      options.scripted = true;
      options.keys = value;
    } else {
      error = std::string("unknown option ") + flag;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  PageOptions options;
  std::string error;
  if (!ReadOptions(argc, argv, options, error)) return Refuse(error);
  // A pupil's tutor runs on the browser's local day and time; a scripted run
  // keeps the fixed moment its screens were made at.
  if (!options.startGiven && !options.scripted) runner::StartAtHostTime(options.machine);

  web_page::PageFrontEnd page;
  if (options.scripted) {
    platform::ScriptSeat script(platform::ScriptSeat::WhenItRunsOut::EndTheRun);
    if (!script.Take(options.keys, error)) return Refuse(error);
    page.UseScript(std::move(script));
  }
  web_page::PageDevices devices;
  options.machine.devices = &devices;
  web_page::BrowserRecords classRecords(options.machine.directory);
  options.machine.records = &classRecords;
  platform::PowerOn(page, options.machine);
  return page.Run(&shell::TutorMain);
}
