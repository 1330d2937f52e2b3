// The paged instructions text, "2.  Read Instructions".
#pragma once

#include <cstdint>

#include "instructions/info_layout.h"
#include "platform/machine.h"

namespace instructions {

// Everything of the instructions' that changes while they are shown.
struct InstructionsState {
  char carry[kLineBuffer] = "";  // the rest of a line too wide for the box, for the next row
  bool haveCarry = false;
  bool continuation = false;  // the line just read is a piece of a wider one
  std::uint8_t row = kFirstTextRow;
  bool pageHasTitle = false;

  bool operator==(const InstructionsState&) const = default;
};
extern InstructionsState state;

// The start state: nothing carried, the first row next.
void ResetInstructions();

void ShowInstructions();

// Reads the next line of the instructions into buffer (40 characters),
// without its line feed and without double quotes. False at the end of the
// file, also inside a line (what was read of it is dropped). A line too wide
// for the box comes back in pieces broken at a blank; the pieces after the
// first are text, whatever character they start with (see IsContinuation).
bool ReadInfoLine(char* buffer, dos::FileHandle* file);
bool IsContinuation();

}  // namespace instructions
