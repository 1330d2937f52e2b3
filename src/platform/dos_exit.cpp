// The end of the program: at-exit handlers, the status, the halt that
// unwinds the program back to the front end.
#include <vector>

#include "platform/machine.h"
#include "platform/machine_control.h"
#include "platform/machine_internal.h"

namespace dos {

namespace {
namespace ending {
constexpr std::size_t kMaxHandlers = 32;  // what the C runtime guarantees
std::vector<void (*)()> handlers;
bool exited = false;  // the program ended itself (as opposed to being stopped)
}  // namespace ending
}  // namespace

bool AtExit(void (*handler)()) {
  if (!handler || ending::handlers.size() >= ending::kMaxHandlers) return false;
  ending::handlers.push_back(handler);
  return true;
}

void Exit(int status) {
  // Each handler leaves the list before it runs, so one that exits again
  // does not run twice.
  while (!ending::handlers.empty()) {
    void (*handler)() = ending::handlers.back();
    ending::handlers.pop_back();
    handler();
  }
  ending::exited = true;
  throw platform::MachineHalt{status};
}

}  // namespace dos

namespace platform {

namespace detail {
void ResetExit() {
  dos::ending::handlers.clear();
  dos::ending::exited = false;
}

void ResetDos() {
  ResetExit();
  ResetCriticalError();
  ResetTemporaryNames();
}
}  // namespace detail

int Run(void (*entry)()) {
  dos::ending::exited = false;
  int status = 0;
  try {
    entry();
    dos::Exit(0);  // returning from main ends the program as exit(0) would
  } catch (const MachineHalt& halt) {
    status = halt.status;
  }
  if (dos::ending::exited) detail::Front().ProgramEnded(status);
  return status;
}

}  // namespace platform
