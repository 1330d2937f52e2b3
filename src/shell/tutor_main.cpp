// The program entry.
#include "platform/machine.h"
#include "shell/shell.h"

namespace shell {

void TutorMain() { dos::Exit(0); }

}  // namespace shell
