// The day the school's term began, which the teacher's dashboard counts
// "this term" from: one line "YYYY-MM-DD" in the school folder's
// ".school/term-start". Without it a term is the whole history.
#pragma once

#include <string>

namespace school {

std::string TermStartPath(const std::string& schoolDir);

// Whether the text is a day of the calendar written YYYY-MM-DD.
bool IsDay(const std::string& text);

// The day set; false when none is set or the file does not hold a day.
bool ReadTermStart(const std::string& schoolDir, std::string& day);

// Sets it, replacing the file whole (written, synced, renamed); false when
// the file cannot be written.
bool WriteTermStart(const std::string& schoolDir, const std::string& day);

}  // namespace school
