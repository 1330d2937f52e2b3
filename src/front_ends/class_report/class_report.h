// The class report without a server: the class table as text, or as a PDF
// page (A4 landscape, more pages for a large class).
#pragma once

#include <string>
#include <vector>

#include "front_ends/classroom/class_table.h"
#include "history/analysis.h"
#include "history/history_file.h"

namespace class_report {

// The table as lines of text, the topics numbered and named above it.
std::string ClassText(const std::vector<classroom::PupilRow>& rows);

// The class's history as the report shows it: read from the class folder,
// its dates in the local time zone.
struct ClassHistory {
  history::ReadResult read;
  history::Clock clock;
};

// False when the file cannot be written. With a history, a page follows the
// table: who needs help, and the topics passed week by week.
bool WriteClassPdf(const std::vector<classroom::PupilRow>& rows, const std::string& path,
                   const ClassHistory* history = nullptr);

}  // namespace class_report
