// What the school keeps about one pupil, shown whole or erased whole: the
// record in the class file, the place on the class's list, and any damaged
// copy of the class file holding the names.
#include <cstdio>

#include "formats/student_records.h"
#include "front_ends/classroom/pupil_export.h"
#include "front_ends/school_tool/class_records.h"
#include "front_ends/school_tool/tool.h"
#include "school/names.h"

namespace school_tool {

namespace {

// Filled by NamedPupil and fit for use only when that answers true.
struct Pupil {
  school::ClassEntry entry;
  std::string last;  // as typed, upper case
  std::string first;
};

// Quotes, ';', '--' and backslashes are no part of a name a pupil types.
bool Plain(const std::string& name) {
  // "O'NEIL" is refused for its quote; "ANNE-MARIE" passes this test, as only a double hyphen
  // counts here.
  return name.find_first_of("'\";\\") == std::string::npos && name.find("--") == std::string::npos;
}

// Expects the class, the last name and the first name as words 0, 1 and 2. On false, `status`
// holds what the command must return, and the message has been given already.
bool NamedPupil(Tool& tool, Pupil& pupil, int& status) {
  if (!KnownClass(tool, tool.call.words[0], pupil.entry, status)) return false;
  // Tested on the words as typed, before folding gives the letters that are compared and erased.
  if (!Plain(tool.call.words[1]) || !Plain(tool.call.words[2])) {
    status = Fail(kBadInput, "a pupil's names are given as the pupil types them: letters only");
    return false;
  }
  const school::TypedName last = school::FoldPupilName(tool.call.words[1]);
  const school::TypedName first = school::FoldPupilName(tool.call.words[2]);
  if (last.fault != school::NameFault::None || first.fault != school::NameFault::None) {
    status = Fail(kBadInput, "a pupil's names are letters, as the pupil types them");
    return false;
  }
  pupil.last = last.letters;
  pupil.first = first.letters;
  return true;
}

bool Same(const std::string& a, const std::string& b) { return school::SameName(a, b); }

}  // namespace

namespace {

// Null both when the class has no list and when the pupil is not on it. The pointer leads into the
// caller's roster, which must stay alive and unchanged while it is used.
const school::RosterPupil* OnList(const std::optional<std::vector<school::RosterPupil>>& roster, const Pupil& pupil) {
  if (!roster) return nullptr;
  for (const school::RosterPupil& listed : *roster) {
    if (Same(listed.last, pupil.last) && Same(listed.first, pupil.first)) return &listed;
  }
  return nullptr;
}

}  // namespace

// Gathers the list, the class file and the history before printing, so a list or class file that
// cannot be read yields an error and no partial export.
int ExportPupil(Tool& tool) {
  Pupil pupil;
  int status = kDone;
  if (!NamedPupil(tool, pupil, status)) return status;
  std::optional<std::vector<school::RosterPupil>> roster;
  const school::Answer answer = tool.directory->Roster(pupil.entry.name, roster);
  if (!answer.ok()) return Refuse(answer);
  const auto records = OpenClass(tool, pupil.entry.name, false);
  std::vector<classroom::PupilRow> rows;
  if (!records->Read(rows)) return Fail(kCannot, "cannot read the class file of " + pupil.entry.name);
  const classroom::PupilRow* found = nullptr;
  for (const classroom::PupilRow& row : rows) {
    // The first matching row is kept if there are several. The pointer leads into `rows`, which
    // must not change before the export is printed.
    if (Same(row.lastName, pupil.last) && Same(row.firstName, pupil.first)) found = found ? found : &row;
  }
  const school::RosterPupil* listed = OnList(roster, pupil);
  const std::vector<history::Line> lines = records->HistoryOf(pupil.last, pupil.first);
  // Any one of the three sources is enough for an export; a pupil who is only on the list still
  // gets one, with no record in it.
  if (!found && !listed && lines.empty())
    return Fail(kBadInput, "class " + pupil.entry.name + " keeps nothing about " + pupil.first + " " + pupil.last);
  std::printf("%s\n", classroom::PupilExportJson(pupil.entry.name, pupil.last, pupil.first, listed ? listed->shown : "",
                                                 found, lines)
                          .c_str());
  return kDone;
}

// The records go first and the place on the list after them, so when the erasing fails the pupil
// is still listed and the command can be run again.
int DeletePupil(Tool& tool) {
  Pupil pupil;
  int status = kDone;
  if (!NamedPupil(tool, pupil, status)) return status;
  // `records` lives to the end of the function, so for a school folder the class's lock also
  // covers the change to the list.
  const auto records = OpenClass(tool, pupil.entry.name, true);
  if (!records->locked()) return Fail(kCannot, "the lock of class " + pupil.entry.name + " was not had within 10 s");
  std::vector<std::string> erased;
  std::string reason;
  if (!records->Erase(pupil.last, pupil.first, erased, reason)) return Fail(kCannot, reason);
  const school::Answer answer = tool.directory->RemoveFromRoster(pupil.entry.name, pupil.last, pupil.first);
  // Only Unavailable ends the command here. Any other refusal adds no line, and whether the pupil
  // was known at all is judged by `erased` below.
  if (answer.outcome == school::Outcome::Unavailable) return Refuse(answer);
  if (answer.ok()) erased.push_back("the place on the list of class " + pupil.entry.name);
  // Nothing erased from the records and no place on the list means the names match nobody, which
  // is reported as bad input rather than success.
  if (erased.empty()) {
    return Fail(kBadInput, "class " + pupil.entry.name + " keeps nothing about " + pupil.first + " " + pupil.last);
  }
  std::printf("erased %s %s:\n", pupil.first.c_str(), pupil.last.c_str());
  for (const std::string& line : erased) std::printf("  %s\n", line.c_str());
  return kDone;
}

}  // namespace school_tool
