// The store a command works on, and the commands of the district as a
// whole: its schema, its schools.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>

#include "front_ends/school_tool/district.h"
#include "front_ends/shared/program_info.h"
#include "school/folder_directory.h"
#include "school/names.h"
#include "school/secrets.h"
#include "stores/postgres/pg_directory.h"
#include "stores/postgres/pg_migrations.h"

namespace school_tool {
namespace {

constexpr char kFolderScheme[] = "folder:";

// The folder is written back to the call, so schoolDir names it whether it came from --school or
// from a folder: URL.
int OpenFolder(Tool& tool, const std::string& folder, bool makesSchool) {
  tool.call.schoolDir = folder;
  std::string error;
  tool.directory = school::FolderDirectory::Open(folder, makesSchool, error);
  return tool.directory ? kDone : Fail(kCannot, error);
}

// The name is checked before the database is asked. The school's id and its directory are set
// together, and only once the school is found.
int FindTheSchool(Tool& tool) {
  const std::string& name = tool.call.schoolName;
  if (name.empty()) return Fail(kBadInput, "--school-name NAME is needed with a database");
  if (!school::IsClassName(name))
    return Fail(kBadInput, "'" + name + "' is no school name (1 to 20 letters, digits or '-', from a letter or digit)");
  pg::SchoolEntry school;
  const school::Answer found = pg::FindSchool(tool.district->pool, name, school);
  if (!found.ok()) return Refuse(found);
  tool.district->schoolId = school.id;
  tool.directory = std::make_unique<pg::Directory>(tool.district->pool, school.id);
  return kDone;
}

// Goes by the effective user; one without a passwd entry is audited by number, such as "uid 1000".
std::string UserName() {
  char buffer[1024];
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return "uid " + std::to_string(::geteuid());
}

std::string HostName() {
  // The buffer is zeroed and its last byte held back from gethostname, so a name cut short still
  // ends in a null.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "unknown";
  return name;
}

}  // namespace

// An empty URL means the folder of --school, a folder: prefix another folder, and anything else
// must pass as a database URL. The lease taken here is still held when FindTheSchool is handed the
// same pool, which District makes with two connections.
int OpenStore(Tool& tool, bool makesSchool, bool forSchool, bool migrating) {
  const std::string& url = tool.call.storeUrl;
  if (url.empty()) return OpenFolder(tool, tool.call.schoolDir, makesSchool);
  // sizeof counts the closing null, so 8 - 1 = 7 characters are cut: "folder:/srv/school" gives
  // "/srv/school".
  if (url.rfind(kFolderScheme, 0) == 0) return OpenFolder(tool, url.substr(sizeof kFolderScheme - 1), makesSchool);
  const std::string problem = pg::UrlProblem(url);
  if (!problem.empty()) return Fail(kBadInput, problem);
  tool.district = std::make_unique<District>(url);
  pg::Pool::Lease db = tool.district->pool.Take();
  // The URL is tried once more on a connection of its own, so that ConnectionProblem has one to
  // draw the message from.
  if (!db) return Fail(kCannot, pg::ConnectionProblem(pg::Connection(url)));
  // A migration must be able to start from a schema this program would refuse, so the check waits
  // until MigrateDistrict has run.
  if (!migrating) {
    const std::string schema = pg::CheckSchema(*db, program_info::Version());
    if (!schema.empty()) return Fail(kCannot, schema);
  }
  return forSchool ? FindTheSchool(tool) : kDone;
}

// Call it after the change has been made: a failed audit is only told on stderr and does not alter
// the command's status. A school folder has no audit table, so nothing is done there.
void RecordChange(Tool& tool, const std::string& what) {
  if (!tool.InDistrict()) return;
  const std::string problem = pg::RecordAudit(tool.district->pool, UserName(), what, HostName());
  if (!problem.empty()) std::fprintf(stderr, "%s: the change was made but not audited: %s", kProgram, problem.c_str());
}

int MigrateDistrict(Tool& tool) {
  pg::Pool::Lease db = tool.district->pool.Take();
  if (!db) return Fail(kCannot, "the district's database went away");
  const std::string problem = pg::Migrate(*db);
  if (!problem.empty()) return Fail(kCannot, problem);
  // Success is printed only when the migrated schema also suits this program's version.
  const std::string schema = pg::CheckSchema(*db, program_info::Version());
  if (!schema.empty()) return Fail(kCannot, schema);
  // The number is that of the last migration the program carries, not one read back from the
  // database.
  std::printf("the schema is at migration %d\n", pg::Migrations().back().version);
  return kDone;
}

int AddSchool(Tool& tool) {
  const std::string& name = tool.call.words[0];
  if (!school::IsClassName(name))
    return Fail(kBadInput, "'" + name + "' is no school name (1 to 20 letters, digits or '-', from a letter or digit)");
  // Each school gets a key of its own, made here and handed over with the name.
  const school::Answer made = pg::AddSchool(tool.district->pool, name, school::NewSchoolKey());
  if (!made.ok()) return Refuse(made);
  std::printf("added school %s\n", name.c_str());
  return kDone;
}

int ListSchools(Tool& tool) {
  std::vector<pg::SchoolEntry> schools;
  const school::Answer listed = pg::Schools(tool.district->pool, schools);
  if (!listed.ok()) return Refuse(listed);
  for (const pg::SchoolEntry& school : schools) std::printf("%s\n", school.name.c_str());
  return kDone;
}

}  // namespace school_tool
