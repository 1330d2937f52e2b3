#include "front_ends/classroom/class_folder.h"

#include "platform/front_end.h"
#include "platform/machine_control.h"

namespace classroom {

namespace {

// The records need no screen, no keys and no sound.
class RecordsOnlyFrontEnd : public platform::FrontEnd {
 public:
  double Now(platform::PollKind) override { return 0.0; }
  void WaitForKey() override { throw platform::MachineHalt{3}; }
  void SpeakerChanged(bool, double) override {}
  void ConsoleOutput(const char*) override {}
};

RecordsOnlyFrontEnd frontEnd;

}  // namespace

void OpenClassFolder(const std::string& directory) {
  platform::MachineConfig config;
  config.directory = directory;
  platform::PowerOn(frontEnd, config);
}

}  // namespace classroom
