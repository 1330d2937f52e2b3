#include "instructions/instructions.h"

namespace instructions {

// Not built yet: the choice returns straight to the main menu.
void ShowInstructions() {}

}  // namespace instructions
