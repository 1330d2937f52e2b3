// The paged instructions text, "2.  Read Instructions".
#pragma once

#include "platform/machine.h"

namespace instructions {

void ShowInstructions();

// Reads the next line of the instructions into buffer (40 characters),
// without its line feed and without double quotes. False at the end of the
// file, also inside a line (what was read of it is dropped). A line too wide
// for the box comes back in pieces broken at a blank; the pieces after the
// first are text, whatever character they start with (see IsContinuation).
bool ReadInfoLine(char* buffer, dos::FileHandle* file);
bool IsContinuation();

}  // namespace instructions
