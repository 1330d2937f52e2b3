/*
 * Keeps the school's directory as table files in one folder: classes, teachers, assignments, the
 * key, and a roster for each class that has a list. A change runs inside Locked, where it reads
 * the tables afresh, edits the rows in memory and writes the whole table back, so that two
 * programs cannot overwrite each other's change. Plain reads take no lock. Read drops the rows
 * that do not fit their table, so the code after it can index the fields without checking.
 */
#include "school/folder_directory.h"

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "school/names.h"
#include "school/school_files.h"
#include "school/secrets.h"

namespace school {

namespace {

using files::Row;
using Rows = std::vector<Row>;

// A row that does not fit its table (a hand-edited file) is passed over,
// so that no name the checks would refuse reaches a path or a page.
bool AnyRow(const Row&) { return true; }
bool ClassRow(const Row& r) { return IsClassName(r[0]); }
bool TeacherRow(const Row& r) { return IsTeacherName(r[0]); }
bool AssignmentRow(const Row& r) { return IsTeacherName(r[0]) && IsClassName(r[1]); }

// What Read and Write need to know of a table: its file, its header line, the fewest fields a row
// may have and the check on its names.
struct TableKind {
  const char* file;
  const char* header;
  std::size_t fields;
  bool (*check)(const Row&);
  // The size comes first, since the checks index r[0] and r[1] without looking. Extra fields do no
  // harm.
  bool fits(const Row& row) const { return row.size() >= fields && check(row); }
};

constexpr TableKind kClasses{"classes", "calcuvane-school classes 1", 2, ClassRow};
constexpr TableKind kTeachers{"teachers", "calcuvane-school teachers 1", 2, TeacherRow};
constexpr TableKind kAssignments{"assignments", "calcuvane-school assignments 1", 2, AssignmentRow};
// No file name here, as each class has its own; RosterPath gives it. The fields are last name,
// first name, PIN hash and shown name, in that order.
constexpr TableKind kRoster{"", "calcuvane-school roster 1", 4, AnyRow};
constexpr char kKeyHeader[] = "calcuvane-school key 1";

Answer Fails(Outcome outcome, std::string reason) { return {outcome, std::move(reason)}; }

std::string HexOf(const std::string& bytes) {
  // sodium_bin2hex also writes a closing NUL, so 32 bytes need room for 65 characters; the pop
  // leaves the 64 digits.
  std::string hex(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  hex.pop_back();
  return hex;
}

// A row that does not fit is gone from `rows`, so a change that writes `rows` back also drops it
// from the file.
Answer Read(const std::string& path, const TableKind& kind, Rows& rows) {
  if (!files::ReadTable(path, rows)) return Fails(Outcome::Unavailable, "cannot read " + path);
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Row& r) { return !kind.fits(r); }), rows.end());
  return {};
}

Answer Write(const std::string& path, const TableKind& kind, const Rows& rows) {
  std::string reason;
  if (!files::WriteTable(path, kind.header, rows, reason)) return Fails(Outcome::Unavailable, reason);
  return {};
}

// Gives rows.end() when no row has the name. The iterator holds only until rows are added or
// erased.
Rows::iterator Find(Rows& rows, const std::string& name, std::size_t column = 0) {
  return std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return SameName(r[column], name); });
}

Rows::iterator FindPair(Rows& rows, const std::string& teacher, const std::string& className) {
  return std::find_if(rows.begin(), rows.end(),
                      [&](const Row& r) { return SameName(r[0], teacher) && SameName(r[1], className); });
}

// Returns how many rows went, so that the caller can skip writing an unchanged table. In the
// assignments, column 0 is the teacher and column 1 the class.
std::size_t EraseWhere(Rows& rows, const std::string& name, std::size_t column) {
  const auto end = std::remove_if(rows.begin(), rows.end(), [&](const Row& r) { return SameName(r[column], name); });
  const auto erased = static_cast<std::size_t>(rows.end() - end);
  rows.erase(end, rows.end());
  return erased;
}

// What a list's shown name may hold in a table: no tab or control byte.
std::string TableText(const std::string& text) {
  std::string clean = text;
  for (char& c : clean) {
    // The cast keeps bytes from 0x80 up, such as those of UTF-8 letters, from counting as negative
    // and being blanked where char is signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return clean;
}

Answer NoClass(const std::string& name) { return Fails(Outcome::NotThere, "no class " + name + " in this school"); }
Answer NoTeacher(const std::string& name) { return Fails(Outcome::NotThere, "no teacher " + name + " in this school"); }

}  // namespace

// The school folder itself must exist already; `make` only allows the directory's own folder to be
// created in it. Gives null with `reason` set when it fails.
std::unique_ptr<FolderDirectory> FolderDirectory::Open(const std::string& schoolDir, bool make, std::string& reason,
                                                       int lockWaitMs) {
  const std::string folder = schoolDir + "/" + kSchoolFolder;
  if (::access(schoolDir.c_str(), F_OK) != 0) {
    reason = "no school folder " + schoolDir;
    return nullptr;
  }
  if (!make && ::access(folder.c_str(), F_OK) != 0) {
    reason = schoolDir + " is no school yet (add-class makes it one)";
    return nullptr;
  }
  // Run for an existing school too, so the rosters folder is there before a list is written.
  if (!files::MakePrivateFolder(folder, reason) || !files::MakePrivateFolder(folder + "/rosters", reason)) {
    return nullptr;
  }
  return std::unique_ptr<FolderDirectory>(new FolderDirectory(folder, lockWaitMs));
}

// Lower case, so that "5B" and "5b" lead to one file. The name becomes part of a path: callers
// check it with IsClassName first, or have matched it to a class row that passed that check.
std::string FolderDirectory::RosterPath(const std::string& className) const {
  return PathOf("rosters/" + LowerAscii(className));
}

// Runs `change` with the school's lock held until it has returned, or not at all when the lock is
// not had in time. What the changes call inside it, such as Read, Write and FindClass, takes no
// lock itself.
Answer FolderDirectory::Locked(const std::function<Answer()>& change) {
  const files::SchoolLock lock(PathOf("lock"), lockWaitMs_);
  if (!lock.held()) {
    const bool seconds = lockWaitMs_ % 1000 == 0;
    // A wait of 10000 reads "10 s", one of 1500 reads "1500 ms".
    const std::string wait = seconds ? std::to_string(lockWaitMs_ / 1000) + " s" : std::to_string(lockWaitMs_) + " ms";
    return Fails(Outcome::Unavailable, "the school's lock was not had within " + wait);
  }
  return change();
}

Answer FolderDirectory::Classes(std::vector<ClassEntry>& classes) {
  Rows rows;
  const Answer answer = Read(PathOf(kClasses.file), kClasses, rows);
  // Emptied even when the read failed, so the caller must look at the answer before the list.
  classes.clear();
  for (const Row& row : rows) classes.push_back({row[0], row[1]});
  return answer;
}

Answer FolderDirectory::FindClass(const std::string& name, ClassEntry& found) {
  std::vector<ClassEntry> classes;
  const Answer answer = Classes(classes);
  if (!answer.ok()) return answer;
  for (const ClassEntry& entry : classes) {
    if (SameName(entry.name, name)) {
      // Carries the name as stored, which may differ in case from the one asked for; `found` is
      // left alone unless the answer is Done.
      found = entry;
      return {};
    }
  }
  return NoClass(name);
}

Answer FolderDirectory::AddClass(const ClassEntry& entry) {
  return Locked([&] {
    Rows rows;
    Answer answer = Read(PathOf(kClasses.file), kClasses, rows);
    if (!answer.ok()) return answer;
    // Looked up under the same lock as the write, so two programs adding one name cannot both find
    // it free.
    const auto there = Find(rows, entry.name);
    if (there != rows.end()) return Fails(Outcome::AlreadyThere, "the school has a class " + (*there)[0] + " already");
    rows.push_back({entry.name, entry.code});
    return Write(PathOf(kClasses.file), kClasses, rows);
  });
}

Answer FolderDirectory::RemoveClass(const std::string& name) {
  return Locked([&] {
    Rows classes;
    Rows assignments;
    Answer answer = Read(PathOf(kClasses.file), kClasses, classes);
    // Both tables are read before anything is changed, so an unreadable one leaves the class
    // whole.
    if (answer.ok()) answer = Read(PathOf(kAssignments.file), kAssignments, assignments);
    if (!answer.ok()) return answer;
    const auto there = Find(classes, name);
    if (there == classes.end()) return NoClass(name);
    classes.erase(there);
    // The class's own row goes last. If a step before it fails, the class is still listed and the
    // removal can be run again; with the row gone first, a second try would end at NoClass and
    // leave the assignments to a later class of that name.
    if (EraseWhere(assignments, name, 1) != 0) answer = Write(PathOf(kAssignments.file), kAssignments, assignments);
    // A missing file is no failure: the class may never have had a list, or an earlier try removed
    // it.
    if (answer.ok() && ::unlink(RosterPath(name).c_str()) != 0 && errno != ENOENT) {
      answer = Fails(Outcome::Unavailable, "cannot remove " + RosterPath(name));
    }
    return answer.ok() ? Write(PathOf(kClasses.file), kClasses, classes) : answer;
  });
}

Answer FolderDirectory::SetClassCode(const std::string& name, const std::string& code) {
  return Locked([&] {
    Rows rows;
    Answer answer = Read(PathOf(kClasses.file), kClasses, rows);
    if (!answer.ok()) return answer;
    const auto there = Find(rows, name);
    if (there == rows.end()) return NoClass(name);
    (*there)[1] = code;
    return Write(PathOf(kClasses.file), kClasses, rows);
  });
}

Answer FolderDirectory::Teachers(std::vector<TeacherEntry>& teachers) {
  Rows rows;
  const Answer answer = Read(PathOf(kTeachers.file), kTeachers, rows);
  teachers.clear();
  for (const Row& row : rows) teachers.push_back({row[0], row[1]});
  return answer;
}

Answer FolderDirectory::AddTeacher(const TeacherEntry& entry) {
  return Locked([&] {
    Rows rows;
    Answer answer = Read(PathOf(kTeachers.file), kTeachers, rows);
    if (!answer.ok()) return answer;
    if (Find(rows, entry.name) != rows.end()) {
      return Fails(Outcome::AlreadyThere, "the school has a teacher " + LowerAscii(entry.name) + " already");
    }
    // Teachers are stored in lower case, unlike classes, which keep the case they were given.
    rows.push_back({LowerAscii(entry.name), entry.passphraseHash});
    return Write(PathOf(kTeachers.file), kTeachers, rows);
  });
}

Answer FolderDirectory::SetPassphraseHash(const std::string& teacher, const std::string& hash) {
  return Locked([&] {
    Rows rows;
    Answer answer = Read(PathOf(kTeachers.file), kTeachers, rows);
    if (!answer.ok()) return answer;
    const auto there = Find(rows, teacher);
    if (there == rows.end()) return NoTeacher(teacher);
    (*there)[1] = hash;
    return Write(PathOf(kTeachers.file), kTeachers, rows);
  });
}

Answer FolderDirectory::RemoveTeacher(const std::string& teacher) {
  return Locked([&] {
    Rows teachers;
    Rows assignments;
    Answer answer = Read(PathOf(kTeachers.file), kTeachers, teachers);
    if (answer.ok()) answer = Read(PathOf(kAssignments.file), kAssignments, assignments);
    if (!answer.ok()) return answer;
    const auto there = Find(teachers, teacher);
    if (there == teachers.end()) return NoTeacher(teacher);
    teachers.erase(there);
    // Assignments first and the teacher's row last, as in RemoveClass, so that a failed removal
    // can be repeated.
    if (EraseWhere(assignments, teacher, 0) != 0) answer = Write(PathOf(kAssignments.file), kAssignments, assignments);
    return answer.ok() ? Write(PathOf(kTeachers.file), kTeachers, teachers) : answer;
  });
}

Answer FolderDirectory::Assignments(std::vector<Assignment>& assignments) {
  Rows rows;
  const Answer answer = Read(PathOf(kAssignments.file), kAssignments, rows);
  assignments.clear();
  for (const Row& row : rows) assignments.push_back({row[0], row[1]});
  return answer;
}

// Both sides must exist, and this is checked under the lock that RemoveClass and RemoveTeacher
// also take, so neither can vanish before the pair is written.
Answer FolderDirectory::Assign(const std::string& teacher, const std::string& className) {
  return Locked([&] {
    Rows teachers;
    Rows classes;
    Rows rows;
    Answer answer = Read(PathOf(kTeachers.file), kTeachers, teachers);
    if (answer.ok()) answer = Read(PathOf(kClasses.file), kClasses, classes);
    if (answer.ok()) answer = Read(PathOf(kAssignments.file), kAssignments, rows);
    if (!answer.ok()) return answer;
    const auto who = Find(teachers, teacher);
    const auto which = Find(classes, className);
    if (who == teachers.end()) return NoTeacher(teacher);
    if (which == classes.end()) return NoClass(className);
    if (FindPair(rows, teacher, className) != rows.end()) {
      return Fails(Outcome::AlreadyThere, (*who)[0] + " has class " + (*which)[0] + " already");
    }
    // The pair is stored as the two tables spell it, not as the caller did: class "5b" is written
    // "5B" if it was added so.
    rows.push_back({(*who)[0], (*which)[0]});
    return Write(PathOf(kAssignments.file), kAssignments, rows);
  });
}

Answer FolderDirectory::Unassign(const std::string& teacher, const std::string& className) {
  return Locked([&] {
    Rows rows;
    Answer answer = Read(PathOf(kAssignments.file), kAssignments, rows);
    if (!answer.ok()) return answer;
    const auto there = FindPair(rows, teacher, className);
    // An unknown teacher or class ends here too, as only the pair is looked up.
    if (there == rows.end()) return Fails(Outcome::NotThere, LowerAscii(teacher) + " does not have class " + className);
    rows.erase(there);
    return Write(PathOf(kAssignments.file), kAssignments, rows);
  });
}

// Done without a value means that there is no list file, which is not the same as a list with no
// pupils. The classes table is not consulted.
Answer FolderDirectory::Roster(const std::string& className, std::optional<std::vector<RosterPupil>>& roster) {
  roster.reset();
  if (!IsClassName(className)) return NoClass(className);
  Rows rows;
  const std::string path = RosterPath(className);
  if (::access(path.c_str(), F_OK) != 0) return {};
  const Answer answer = Read(path, kRoster, rows);
  if (!answer.ok()) return answer;
  roster.emplace();
  // The file holds the hash before the shown name and RosterPupil the other way round, hence
  // row[3] before row[2].
  for (const Row& row : rows) roster->push_back({row[0], row[1], row[3], row[2]});
  return {};
}

Answer FolderDirectory::ReplaceRoster(const std::string& className, const std::vector<RosterPupil>& roster) {
  if (!IsClassName(className)) return NoClass(className);
  return Locked([&] {
    // A list is only ever a class's: none is kept for a class that is not there.
    ClassEntry theClass;
    // Asked under the lock, so that RemoveClass cannot take the class away between this check and
    // the write.
    if (Answer found = FindClass(className, theClass); !found.ok()) return found;
    Rows rows;
    // The order must match the one Roster reads back. The shown name is the list's own text, so it
    // is made fit for a table first.
    for (const RosterPupil& p : roster) rows.push_back({p.last, p.first, p.pinHash, TableText(p.shown)});
    return Write(RosterPath(className), kRoster, rows);
  });
}

Answer FolderDirectory::RemoveFromRoster(const std::string& className, const std::string& last,
                                         const std::string& first) {
  if (!IsClassName(className)) return NoClass(className);
  return Locked([&] {
    Rows rows;
    const std::string path = RosterPath(className);
    if (::access(path.c_str(), F_OK) != 0) return Fails(Outcome::NotThere, "class " + className + " has no list");
    Answer answer = Read(path, kRoster, rows);
    if (!answer.ok()) return answer;
    // Both names must match, as pupils may share either one. Only the first such row is taken off.
    const auto there = std::find_if(rows.begin(), rows.end(),
                                    [&](const Row& r) { return SameName(r[0], last) && SameName(r[1], first); });
    if (there == rows.end()) return Fails(Outcome::NotThere, first + " " + last + " is not on the list");
    rows.erase(there);
    return Write(path, kRoster, rows);
  });
}

// Stores a key brought from elsewhere, but never over one that is there: PIN hashes made under the
// old key would no longer match.
Answer FolderDirectory::AdoptSchoolKey(const std::string& key) {
  const TableKind kind{"key", kKeyHeader, 1, AnyRow};
  return Locked([&] {
    Rows rows;
    const Answer read = Read(PathOf(kind.file), kind, rows);
    if (!read.ok()) return read;
    if (!rows.empty()) return Fails(Outcome::AlreadyThere, "the school folder has a key of its own already");
    rows.push_back({HexOf(key)});
    return Write(PathOf(kind.file), kind, rows);
  });
}

// Gives the stored key, making one at the first call that finds none. `key` holds the secret only
// when the answer is Done.
Answer FolderDirectory::SchoolKey(std::string& key) {
  Rows rows;
  const TableKind kind{"key", kKeyHeader, 1, AnyRow};
  Answer answer = Read(PathOf(kind.file), kind, rows);
  if (answer.ok() && rows.empty()) {
    answer = Locked([&] {
      // Another program may have made the key between the first read and the lock. Its key is then
      // taken, since a second one would replace a key already in use.
      Answer again = Read(PathOf(kind.file), kind, rows);
      if (!again.ok() || !rows.empty()) return again;
      rows.push_back({HexOf(NewSchoolKey())});
      return Write(PathOf(kind.file), kind, rows);
    });
  }
  if (!answer.ok()) return answer;
  // A new key is decoded from its row just like a stored one. 64 hex digits give 32 bytes; a stray
  // character, an odd digit or another length counts as damage, and no new key is made in its
  // place.
  key.assign(rows[0][0].size() / 2, '\0');
  std::size_t length = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), rows[0][0].data(), rows[0][0].size(),
                     nullptr, &length, nullptr) != 0 ||
      length != crypto_generichash_KEYBYTES) {
    return Fails(Outcome::Unavailable, PathOf(kind.file) + " is damaged");
  }
  return {};
}

}  // namespace school
