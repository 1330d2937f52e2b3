// The class report without a server: the class table as text, or as a PDF
// page (A4 landscape, more pages for a large class).
#pragma once

#include <string>
#include <vector>

#include "front_ends/classroom/class_table.h"

namespace class_report {

// The table as lines of text, the topics numbered and named above it.
std::string ClassText(const std::vector<classroom::PupilRow>& rows);

// False when the file cannot be written.
bool WriteClassPdf(const std::vector<classroom::PupilRow>& rows, const std::string& path);

}  // namespace class_report
