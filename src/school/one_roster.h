// A class list from a OneRoster 1.2 CSV export: the class whose classCode
// (else title) is the class's name, its students enrolled now, their
// preferred names where given.
#pragma once

#include <string>

#include "school/roster.h"

namespace school {

struct OneRosterFiles {
  std::string users;  // the bytes of users.csv
  std::string classes;
  std::string enrollments;
};

struct OneRosterChoice {
  std::string className;
  std::string classId;  // the sourcedId that --class-id picks, or ""
  std::string today;    // YYYY-MM-DD, against the enrollments' dates
};

RosterReading ReadOneRoster(const OneRosterFiles& files, const OneRosterChoice& choice);

}  // namespace school
