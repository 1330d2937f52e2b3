// The record's layout and rules as the page's script asks for them.
#pragma once

#include <string>

#include "formats/student_records.h"

namespace web_page {

// A pupil's key as the page stores it: "LAST/FIRST", the names folded as the
// tutor compares them.
std::string PupilKeyText(const records::StudentRecord& record);

}  // namespace web_page
