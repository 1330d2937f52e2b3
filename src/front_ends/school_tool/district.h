// The district's database as calcuvane-school reaches it: a small pool of
// connections, the school the command is for, and the audit table that
// keeps who changed what, when, from which computer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "front_ends/school_tool/tool.h"
#include "stores/postgres/pg_pool.h"

namespace school_tool {

struct District {
  explicit District(const std::string& url) : pool(url, 2) {}
  pg::Pool pool;
  std::int64_t schoolId = 0;  // 0 for the commands of the whole district
};

// Opens the store the command line names (--school DIR, --store folder:DIR
// or --store postgresql://…): the URL checked, the database reached and its
// schema checked (not for `migrate`), the school found by --school-name
// when `forSchool`. kDone, or the status the tool ends with.
int OpenStore(Tool& tool, bool makesSchool, bool forSchool, bool migrating);

std::unique_ptr<ClassRecords> OpenDistrictClass(Tool& tool, const std::string& className);

// One row of the audit table for a change the tool made.
void RecordChange(Tool& tool, const std::string& what);

}  // namespace school_tool
