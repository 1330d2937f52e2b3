// The school's directory kept in a school folder, beside its class folders:
//
//   DIR/.school/            0700, never on a class's share
//     classes               NAME <tab> CODE
//     teachers              name <tab> Argon2id hash
//     assignments           teacher <tab> CLASS
//     rosters/<class>       LAST <tab> FIRST <tab> PIN hash <tab> shown   (class name in lower case)
//     key                   the school's key, 64 hex digits
//     lock                  taken for every change
//
// Every file 0600, starting with a header line naming its kind and version.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "school/directory.h"

namespace school {

constexpr char kSchoolFolder[] = ".school";
constexpr int kSchoolLockWaitMs = 10000;

class FolderDirectory : public SchoolDirectory {
 public:
  // `schoolDir` must be there; its ".school" is made when missing if
  // `make`, else refused. Null with the reason when it cannot be had. A
  // change waits up to `lockWaitMs` for the others to finish theirs.
  static std::unique_ptr<FolderDirectory> Open(const std::string& schoolDir, bool make, std::string& reason,
                                               int lockWaitMs = kSchoolLockWaitMs);

  Answer Classes(std::vector<ClassEntry>& classes) override;
  Answer FindClass(const std::string& name, ClassEntry& found) override;
  Answer AddClass(const ClassEntry& entry) override;
  Answer RemoveClass(const std::string& name) override;
  Answer SetClassCode(const std::string& name, const std::string& code) override;
  Answer Teachers(std::vector<TeacherEntry>& teachers) override;
  Answer AddTeacher(const TeacherEntry& entry) override;
  Answer SetPassphraseHash(const std::string& teacher, const std::string& hash) override;
  Answer RemoveTeacher(const std::string& teacher) override;
  Answer Assignments(std::vector<Assignment>& assignments) override;
  Answer Assign(const std::string& teacher, const std::string& className) override;
  Answer Unassign(const std::string& teacher, const std::string& className) override;
  Answer Roster(const std::string& className, std::optional<std::vector<RosterPupil>>& roster) override;
  Answer ReplaceRoster(const std::string& className, const std::vector<RosterPupil>& roster) override;
  Answer RemoveFromRoster(const std::string& className, const std::string& last, const std::string& first) override;
  Answer SchoolKey(std::string& key) override;
  // Takes a key the school had elsewhere (moved back from a district), so
  // that its PINs' hashes still hold; refused once the folder has a key.
  Answer AdoptSchoolKey(const std::string& key);

 private:
  FolderDirectory(std::string folder, int lockWaitMs) : folder_(std::move(folder)), lockWaitMs_(lockWaitMs) {}
  Answer Locked(const std::function<Answer()>& change);
  std::string PathOf(const std::string& file) const { return folder_ + "/" + file; }
  std::string RosterPath(const std::string& className) const;

  std::string folder_;
  int lockWaitMs_;
};

}  // namespace school
