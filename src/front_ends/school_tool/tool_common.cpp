/*
 * Holds what the commands share: ending with a message, checking a class name and reaching a
 * class's records. Fail prints the reason and hands the status back, so a command can return it in
 * one step; Refuse builds on it for a directory's answers. OpenClass picks the database or the
 * folder.
 */
#include <cstdio>

#include "front_ends/school_tool/district.h"
#include "front_ends/school_tool/tool.h"
#include "school/names.h"

namespace school_tool {

int Fail(int status, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
  return status;
}

int Refuse(const school::Answer& answer) {
  return Fail(answer.outcome == school::Outcome::Unavailable ? kCannot : kBadInput, answer.reason);
}

bool KnownClass(Tool& tool, const std::string& name, school::ClassEntry& entry, int& status) {
  if (!school::IsClassName(name)) {
    status =
        Fail(kBadInput, "'" + name + "' is no class name (1 to 20 letters, digits or '-', from a letter or digit)");
    return false;
  }
  const school::Answer answer = tool.directory->FindClass(name, entry);
  if (!answer.ok()) status = Refuse(answer);
  return answer.ok();
}

Tool::Tool() = default;
// Defined here, where district.h is included, because destroying unique_ptr<District> needs the
// complete type and tool.h only declares it.
Tool::~Tool() = default;

std::unique_ptr<ClassRecords> OpenClass(Tool& tool, const std::string& className, bool lock) {
  if (tool.InDistrict()) return OpenDistrictClass(tool, className);
  return std::make_unique<FolderClass>(ClassFolder(tool, className), lock);
}

std::string ClassFolder(const Tool& tool, const std::string& className) {
  return tool.call.schoolDir + "/" + className;
}

}  // namespace school_tool
