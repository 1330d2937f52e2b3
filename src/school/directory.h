// The school's directory: its classes with their codes, its teachers with
// their passphrase hashes, which teacher has which class, and each class's
// list of pupils. A store keeps it (a school folder's ".school", or a
// database); every change is whole when it is seen, and a reader sees every
// change at its next call. Names are checked by the caller (school/names.h)
// and matched without regard to letter case; what is returned carries each
// name as it was first given.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace school {

struct ClassEntry {
  std::string name;
  std::string code;  // the class code, upper case
};

struct TeacherEntry {
  std::string name;
  std::string passphraseHash;  // crypto_pwhash_str's text
};

struct Assignment {
  std::string teacher;
  std::string className;
};

// A pupil on a class's list: the names as the pupil types them (upper
// case letters), as the list wrote them, and the PIN's keyed hash ("" when
// the pupil has none).
struct RosterPupil {
  std::string last;
  std::string first;
  std::string shown;
  std::string pinHash;
};

enum class Outcome {
  Done,
  NotThere,      // no such class, teacher, assignment or pupil
  AlreadyThere,  // a class or teacher of that name, or that assignment
  Unavailable,   // the store cannot be read or written, or its lock not had in time
};

struct Answer {
  Outcome outcome = Outcome::Done;
  std::string reason;  // one line, for an outcome other than Done
  bool ok() const { return outcome == Outcome::Done; }
};

class SchoolDirectory {
 public:
  virtual ~SchoolDirectory() = default;

  virtual Answer Classes(std::vector<ClassEntry>& classes) = 0;
  virtual Answer FindClass(const std::string& name, ClassEntry& found) = 0;
  virtual Answer AddClass(const ClassEntry& entry) = 0;
  // Takes the class's list and assignments with it.
  virtual Answer RemoveClass(const std::string& name) = 0;
  virtual Answer SetClassCode(const std::string& name, const std::string& code) = 0;

  virtual Answer Teachers(std::vector<TeacherEntry>& teachers) = 0;
  virtual Answer AddTeacher(const TeacherEntry& entry) = 0;
  virtual Answer SetPassphraseHash(const std::string& teacher, const std::string& hash) = 0;
  // Takes the teacher's assignments with it.
  virtual Answer RemoveTeacher(const std::string& teacher) = 0;

  virtual Answer Assignments(std::vector<Assignment>& assignments) = 0;
  virtual Answer Assign(const std::string& teacher, const std::string& className) = 0;
  virtual Answer Unassign(const std::string& teacher, const std::string& className) = 0;

  // No value when the class has no list.
  virtual Answer Roster(const std::string& className, std::optional<std::vector<RosterPupil>>& roster) = 0;
  virtual Answer ReplaceRoster(const std::string& className, const std::vector<RosterPupil>& roster) = 0;
  // Takes the pupil off the list (NotThere when not on it or no list).
  virtual Answer RemoveFromRoster(const std::string& className, const std::string& last, const std::string& first) = 0;

  // The school's own secret for keyed hashes (PINs, the log's digests of
  // names): 32 bytes, made when the school is.
  virtual Answer SchoolKey(std::string& key) = 0;
};

}  // namespace school
