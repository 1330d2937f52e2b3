// What every command of calcuvane-school is handed: the command line as
// read, the school's directory (a school folder's, or a school's of the
// district's database), and how a command ends (0 done, 2 bad input, 1 the
// school could not be read or written).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "front_ends/school_tool/class_records.h"
#include "history/history_line.h"
#include "school/directory.h"
#include "school/folder_directory.h"

namespace school_tool {

constexpr char kProgram[] = "calcuvane-school";
constexpr int kDone = 0;
constexpr int kCannot = 1;
constexpr int kBadInput = 2;

struct District;

struct Invocation {
  std::string schoolDir;   // a school folder, or empty in a district
  std::string storeUrl;    // the district's database, or empty for a folder
  std::string schoolName;  // the district's school the command is for
  std::string command;
  std::vector<std::string> words;             // after the command
  std::map<std::string, std::string> values;  // "--columns" -> "Nom,Prenom"; a switch maps to ""
  bool Has(const std::string& option) const { return values.count(option) != 0; }
};

struct Tool {
  Tool();
  ~Tool();
  Invocation call;
  std::unique_ptr<District> district;  // only when the store is a database
  std::unique_ptr<school::SchoolDirectory> directory;
  bool InDistrict() const { return district != nullptr; }
};

// One line "calcuvane-school: WHY" on standard error; returns `status`.
int Fail(int status, const std::string& why);
// The status and line of a directory's answer that is not Done.
int Refuse(const school::Answer& answer);

// The class's own spelling, or a refusal (status in `status`).
bool KnownClass(Tool& tool, const std::string& name, school::ClassEntry& entry, int& status);
std::string ClassFolder(const Tool& tool, const std::string& className);
// The class's records where the store keeps them; with `lock`, under the
// class's lock as a change takes it (a database needs none).
std::unique_ptr<ClassRecords> OpenClass(Tool& tool, const std::string& className, bool lock);

// The commands, by their table in school_main.cpp.
int AddClass(Tool& tool);
int RemoveClass(Tool& tool);
int ShowCode(Tool& tool);
int NewCode(Tool& tool);
int ListSchool(Tool& tool);
int AddTeacher(Tool& tool);
int SetPassphrase(Tool& tool);
int RemoveTeacher(Tool& tool);
int AssignClass(Tool& tool);
int UnassignClass(Tool& tool);
int ImportRoster(Tool& tool);
int ExportPupil(Tool& tool);
int DeletePupil(Tool& tool);
int PruneHistory(Tool& tool);
int SetTerm(Tool& tool);

int MigrateDistrict(Tool& tool);
int AddSchool(Tool& tool);
int ListSchools(Tool& tool);
int ImportFolder(Tool& tool);
int ExportFolder(Tool& tool);
int ImportSchool(Tool& tool);
int ExportSchool(Tool& tool);

}  // namespace school_tool
