#include "worksheets/worksheets.h"

namespace worksheets {

// Not built yet: the choice returns straight to the main menu.
void WorksheetMenu() {}

}  // namespace worksheets
