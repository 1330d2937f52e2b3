// "3.  Progress Report": the printed report of the pupil's last Practice counts.
#pragma once

namespace records {

void ProgressReport();
// The printed part, with a print job open.
void PrintReport();
void PrintReportHeader();

}  // namespace records
