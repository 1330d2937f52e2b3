// "3.  Progress Report": the printed report of the pupil's last Practice counts.
#pragma once

namespace records {

void ProgressReport();

}  // namespace records
