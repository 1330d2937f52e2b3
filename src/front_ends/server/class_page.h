// "/class": the teacher's page of the whole class, a plain HTML table that
// sorts itself with a small inline script (no libraries from outside: the
// classroom may have no internet) and prints on one landscape page for up
// to 30 pupils.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "front_ends/classroom/class_table.h"
#include "history/analysis.h"

namespace class_server {

// What the class's history adds to the grid.
struct ClassPageHistory {
  // A pupil's last Practice of a topic against the one before: 1 better, -1 worse.
  std::map<history::Pupil, std::map<int, int>> trends;
  std::string below;         // the dashboard's sections, under the grid
  std::string pupilAddress;  // a pupil's page without the names: each row's names link to it
};

// The grid alone prints on one page: the dashboard under it is for the screen.
std::string ClassPage(const std::vector<classroom::PupilRow>& rows, const ClassPageHistory* history = nullptr);

// The Content-Security-Policy the page is served with: nothing from outside,
// and no script but its own.
const std::string& ClassPagePolicy();

}  // namespace class_server
