// A school's directory in the district's database: the same classes,
// teachers, lists and codes as a school folder keeps, for the school whose
// row it was opened on. Every change is one statement or one transaction.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "school/directory.h"
#include "stores/postgres/pg_pool.h"

namespace pg {

class Directory : public school::SchoolDirectory {
 public:
  Directory(Pool& pool, std::int64_t schoolId) : pool_(pool), schoolId_(std::to_string(schoolId)) {}

  school::Answer Classes(std::vector<school::ClassEntry>& classes) override;
  school::Answer FindClass(const std::string& name, school::ClassEntry& found) override;
  school::Answer AddClass(const school::ClassEntry& entry) override;
  school::Answer RemoveClass(const std::string& name) override;
  school::Answer SetClassCode(const std::string& name, const std::string& code) override;
  school::Answer Teachers(std::vector<school::TeacherEntry>& teachers) override;
  school::Answer AddTeacher(const school::TeacherEntry& entry) override;
  school::Answer SetPassphraseHash(const std::string& teacher, const std::string& hash) override;
  school::Answer RemoveTeacher(const std::string& teacher) override;
  school::Answer Assignments(std::vector<school::Assignment>& assignments) override;
  school::Answer Assign(const std::string& teacher, const std::string& className) override;
  school::Answer Unassign(const std::string& teacher, const std::string& className) override;
  school::Answer Roster(const std::string& className, std::optional<std::vector<school::RosterPupil>>& roster) override;
  school::Answer ReplaceRoster(const std::string& className, const std::vector<school::RosterPupil>& roster) override;
  school::Answer RemoveFromRoster(const std::string& className, const std::string& last,
                                  const std::string& first) override;
  school::Answer SchoolKey(std::string& key) override;

  // The class's row, for its records (ClassRecords); 0 when there is none.
  school::Answer ClassId(const std::string& name, std::int64_t& id);

 private:
  // Runs one statement; the answer says whether the database could.
  school::Answer Run(const char* sql, const std::vector<Param>& params, Result* out = nullptr, bool binary = false);

  Pool& pool_;
  std::string schoolId_;
  // The school's key is made with the school and never changed, so it is
  // read once: every request's log line needs it.
  std::mutex keyMutex_;
  std::string key_;
};

struct SchoolEntry {
  std::int64_t id = 0;
  std::string name;
};

// The district's schools: made with their own key, listed, found by name
// without regard to letter case.
school::Answer AddSchool(Pool& pool, const std::string& name, const std::string& key);
school::Answer Schools(Pool& pool, std::vector<SchoolEntry>& schools);
school::Answer FindSchool(Pool& pool, const std::string& name, SchoolEntry& found);

// One row of the audit table: who changed what, from which server or
// computer (the time is the database's). Empty when kept, else why not.
std::string RecordAudit(Pool& pool, const std::string& who, const std::string& what, const std::string& server);

// The key a name is matched by: class and school names upper case, a
// teacher's lower case.
std::string UpperKey(const std::string& name);
std::string LowerKey(const std::string& name);

}  // namespace pg
