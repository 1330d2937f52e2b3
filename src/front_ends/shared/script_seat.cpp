/*
 * Lets a front end run on a key script while one is seated, and settles what the script's end
 * means for it.
 */
#include "front_ends/shared/script_seat.h"

#include "platform/machine_control.h"

namespace platform {

bool ScriptSeat::Take(const std::string& keys, std::string& error) {
  auto script = std::make_unique<ScriptedFrontEnd>();
  // Parsed before it is seated, so an unreadable script leaves the seat as it was.
  if (!script->SetKeys(keys, &error)) return false;
  script_ = std::move(script);
  return true;
}

bool ScriptSeat::WaitForKey() {
  try {
    script_->WaitForKey();
    return true;
  } catch (const MachineHalt& halt) {
    // Only the script's own end can turn into live running; other halts pass on unchanged.
    if (halt.status != kStatusScriptEnded || whenItRunsOut_ == WhenItRunsOut::EndTheRun) throw;
    script_.reset();
    return false;
  }
}

int ScriptSeat::Run(void (*entry)()) { return script_ ? script_->Run(entry) : platform::Run(entry); }

}  // namespace platform
