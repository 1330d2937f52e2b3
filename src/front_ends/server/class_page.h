// "/class": the teacher's page of the whole class, a plain HTML table that
// sorts itself with a small inline script (no libraries from outside: the
// classroom may have no internet) and prints on one landscape page for up
// to 30 pupils.
#pragma once

#include <string>
#include <vector>

#include "front_ends/classroom/class_table.h"

namespace class_server {

std::string ClassPage(const std::vector<classroom::PupilRow>& rows);

// The Content-Security-Policy the page is served with: nothing from outside,
// and no script but its own.
const std::string& ClassPagePolicy();

}  // namespace class_server
