// The paged instructions text, "2.  Read Instructions".
#pragma once

namespace instructions {

void ShowInstructions();

}  // namespace instructions
