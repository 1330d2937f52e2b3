// A whole school folder moved into the district as a new school, and a
// school of the district out to a new school folder: its classes with
// their codes, teachers with their hashes, who has which class, the lists,
// the school's key (so the PINs' hashes still hold), and every class's
// records and history.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "front_ends/school_tool/district.h"
#include "front_ends/school_tool/folder_moves.h"
#include "school/folder_directory.h"
#include "school/names.h"
#include "stores/postgres/pg_directory.h"

namespace school_tool {
namespace {

// rosters[i] belongs to classes[i]. An entry without a value is a class that has no list, which is
// kept apart from a list with no pupils.
struct SchoolContents {
  std::vector<school::ClassEntry> classes;
  std::vector<school::TeacherEntry> teachers;
  std::vector<school::Assignment> assignments;
  std::vector<std::optional<std::vector<school::RosterPupil>>> rosters;  // one for each class
  std::string key;
};

// Reads in a chain that stops at the first failure and returns that answer. The classes come first
// because the lists are asked for by class name.
school::Answer ReadSchool(school::SchoolDirectory& from, SchoolContents& contents) {
  school::Answer answer = from.Classes(contents.classes);
  if (answer.ok()) answer = from.Teachers(contents.teachers);
  if (answer.ok()) answer = from.Assignments(contents.assignments);
  if (answer.ok()) answer = from.SchoolKey(contents.key);
  // The slots must exist before the loop writes into them by index; after a failed read the loop
  // does not run at all.
  contents.rosters.resize(contents.classes.size());
  for (std::size_t i = 0; answer.ok() && i < contents.classes.size(); ++i)
    answer = from.Roster(contents.classes[i].name, contents.rosters[i]);
  return answer;
}

// Everything but the key and the records, into a directory that has none of it.
school::Answer WriteSchool(school::SchoolDirectory& to, const SchoolContents& contents) {
  school::Answer answer;
  // Classes and teachers go in before the assignments, since each assignment names one of both.
  // Every loop tests the answer first, so the first failure ends the rest.
  for (std::size_t i = 0; answer.ok() && i < contents.classes.size(); ++i) {
    answer = to.AddClass(contents.classes[i]);
    // A class without a list is left without one, while an empty list is written as an empty list.
    if (answer.ok() && contents.rosters[i]) answer = to.ReplaceRoster(contents.classes[i].name, *contents.rosters[i]);
  }
  for (std::size_t i = 0; answer.ok() && i < contents.teachers.size(); ++i)
    answer = to.AddTeacher(contents.teachers[i]);
  for (std::size_t i = 0; answer.ok() && i < contents.assignments.size(); ++i)
    answer = to.Assign(contents.assignments[i].teacher, contents.assignments[i].className);
  return answer;
}

void Summary(const char* done, const SchoolContents& contents) {
  std::printf("%s: %zu classes, %zu teachers\n", done, contents.classes.size(), contents.teachers.size());
}

}  // namespace

// The whole folder is read before the district is touched, so a folder that cannot be read leaves
// no new school behind.
int ImportSchool(Tool& tool) {
  const std::string& name = tool.call.schoolName;
  const std::string& dir = tool.call.words[0];
  // A school's name follows the same rule as a class's, hence the check by IsClassName.
  if (!school::IsClassName(name))
    return Fail(kBadInput, "--school-name NAME names the new school (1 to 20 letters, digits or '-')");
  std::string why;
  const auto folder = school::FolderDirectory::Open(dir, false, why);
  if (!folder) return Fail(kBadInput, why);
  SchoolContents contents;
  school::Answer answer = ReadSchool(*folder, contents);
  if (!answer.ok()) return Refuse(answer);
  // The key is handed over as the school is made, because WriteSchool does not carry it.
  answer = pg::AddSchool(tool.district->pool, name, contents.key);
  pg::SchoolEntry made;
  // AddSchool returns no id, so the new school is looked up by name for it.
  if (answer.ok()) answer = pg::FindSchool(tool.district->pool, name, made);
  if (!answer.ok()) return Refuse(answer);
  // The command began with no school chosen. The id and the directory are set before MoveClassIn,
  // which gets the new school through tool.
  tool.district->schoolId = made.id;
  tool.directory = std::make_unique<pg::Directory>(tool.district->pool, made.id);
  answer = WriteSchool(*tool.directory, contents);
  if (!answer.ok()) return Refuse(answer);
  // The records follow once WriteSchool has made the classes. The first class that fails ends the
  // move with its status.
  for (const school::ClassEntry& entry : contents.classes) {
    const int status = MoveClassIn(tool, entry.name, dir + "/" + entry.name);
    if (status != kDone) return status;
  }
  Summary(("school " + name + " moved in").c_str(), contents);
  return kDone;
}

int ExportSchool(Tool& tool) {
  const std::string& dir = tool.call.words[0];
  struct stat there = {};
  // stat returning 0 means the school's own folder exists in DIR. A DIR without one is accepted,
  // even if it holds other files.
  if (::stat((dir + "/" + school::kSchoolFolder).c_str(), &there) == 0)
    return Fail(kBadInput, dir + " is a school folder already: nothing is written over it");
  // A directory already there is fine, hence EEXIST. mkdir makes only the last part of the path,
  // so a missing parent ends here with its reason.
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST)
    return Fail(kCannot, "cannot make " + dir + ": " + std::strerror(errno));
  SchoolContents contents;
  school::Answer answer = ReadSchool(*tool.directory, contents);
  if (!answer.ok()) return Refuse(answer);
  std::string why;
  const auto folder = school::FolderDirectory::Open(dir, true, why);
  if (!folder) return Fail(kCannot, why);
  // The source's key is adopted before the classes and teachers are written; otherwise the PINs'
  // hashes would not hold in the new folder.
  answer = folder->AdoptSchoolKey(contents.key);
  if (answer.ok()) answer = WriteSchool(*folder, contents);
  if (!answer.ok()) return Refuse(answer);
  for (const school::ClassEntry& entry : contents.classes) {
    const int status = MoveClassOut(tool, entry, dir + "/" + entry.name);
    if (status != kDone) return status;
  }
  Summary(("school " + tool.call.schoolName + " written to " + dir).c_str(), contents);
  return kDone;
}

}  // namespace school_tool
