// The critical-error interrupt: what happens when a device refuses a request.
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace dos {

namespace {
namespace critical {
CriticalErrorHandler handler = nullptr;
}  // namespace critical
}  // namespace

void SetCriticalErrorHandler(CriticalErrorHandler handler) { critical::handler = handler; }

// Without a handler of the program's, the request fails back to the program.
CriticalAction RaiseCriticalError() { return critical::handler ? critical::handler() : CriticalAction::Fail; }

}  // namespace dos

namespace platform::detail {
void ResetCriticalError() { dos::critical::handler = nullptr; }
}  // namespace platform::detail
