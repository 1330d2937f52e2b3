// A class's records moved between a class folder and the district's
// database, for a class or a whole school.
#pragma once

#include <string>

#include "front_ends/school_tool/tool.h"

namespace school_tool {

// DIR's studat.dat and history.csv into the class (made with a new code
// when it is not there); refused when the class holds records already.
int MoveClassIn(Tool& tool, const std::string& className, const std::string& dir);
// The class's records out to DIR (made when missing), never over files there.
int MoveClassOut(Tool& tool, const school::ClassEntry& entry, const std::string& dir);

}  // namespace school_tool
