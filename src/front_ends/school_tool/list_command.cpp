// The school at a glance: a line a class (its teachers, the pupils its
// class file holds, the size of its list), then the teachers.
#include <cstdio>

#include "front_ends/classroom/class_folder.h"
#include "front_ends/school_tool/tool.h"
#include "school/names.h"

namespace school_tool {

namespace {

// Gives the whole phrase for the listing: two matching assignments read "teachers A, B", and none
// reads "no teacher".
std::string TeachersOf(const std::vector<school::Assignment>& assignments, const std::string& className) {
  std::string names;
  for (const school::Assignment& a : assignments) {
    if (school::SameName(a.className, className)) names += (names.empty() ? "" : ", ") + a.teacher;
  }
  return names.empty() ? "no teacher" : "teachers " + names;
}

}  // namespace

int ListSchool(Tool& tool) {
  std::vector<school::ClassEntry> classes;
  std::vector<school::Assignment> assignments;
  std::vector<school::TeacherEntry> teachers;
  // Each question is asked only if the one before succeeded, so `answer` ends as the first failure
  // and one test covers all three.
  school::Answer answer = tool.directory->Classes(classes);
  if (answer.ok()) answer = tool.directory->Assignments(assignments);
  if (answer.ok()) answer = tool.directory->Teachers(teachers);
  if (!answer.ok()) return Refuse(answer);
  for (const school::ClassEntry& entry : classes) {
    // An unset roster and an empty one differ: the first prints "no list", the second "list of 0".
    std::optional<std::vector<school::RosterPupil>> roster;
    answer = tool.directory->Roster(entry.name, roster);
    if (!answer.ok()) return Refuse(answer);
    // Opened without asking for the lock, since the listing changes nothing.
    classroom::ClassFolder records(ClassFolder(tool, entry.name), false);
    std::vector<classroom::PupilRow> rows;
    // A class file that cannot be read is shown as "unreadable" and the listing goes on, whereas a
    // roster that cannot be had ends it. Lines already printed stay.
    const std::string pupils = records.Read(rows) ? std::to_string(rows.size()) : "unreadable";
    const std::string list = roster ? "list of " + std::to_string(roster->size()) : "no list";
    std::printf("class %s: %s; pupils %s; %s\n", entry.name.c_str(), TeachersOf(assignments, entry.name).c_str(),
                pupils.c_str(), list.c_str());
  }
  std::string names;
  for (const school::TeacherEntry& teacher : teachers) names += (names.empty() ? "" : ", ") + teacher.name;
  std::printf("teachers: %s\n", names.empty() ? "none" : names.c_str());
  return kDone;
}

}  // namespace school_tool
