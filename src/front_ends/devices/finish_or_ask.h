// Ending a device's job: the last step a printer can refuse. The file
// layer asks the program about refused writes; a refused finish is asked
// about here, so that the pupil may keep trying or give up as for any write.
#pragma once

#include "platform/machine.h"

namespace host_devices {

template <typename Finish>
bool FinishOrAsk(Finish finish) {
  for (;;) {
    if (finish()) return true;
    if (dos::RaiseCriticalError() != dos::CriticalAction::Retry) return false;
  }
}

}  // namespace host_devices
