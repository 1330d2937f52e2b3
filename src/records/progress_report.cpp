#include "records/progress_report.h"

namespace records {

// Not built yet: the choice returns straight to the main menu.
void ProgressReport() {}

}  // namespace records
