/*
 * Keeps a school's classes, teachers, assignments, pupil lists and key in SQL tables, and the
 * district's schools and audit rows beside them. Most methods turn names into keys, hand one
 * statement to Run, and translate its result into an Answer; a change that touches no row becomes
 * NotThere. ReplaceRoster needs several statements in one transaction, so it holds a single lease
 * itself. The school's id goes along as $1 in each statement of a Directory, which keeps one
 * school's object out of another's rows.
 */
#include "stores/postgres/pg_directory.h"

namespace pg {
namespace {

using school::Answer;
using school::Outcome;

Answer Unavailable(const std::string& why) { return {Outcome::Unavailable, "the district's database: " + why}; }
Answer Missing(const std::string& what) { return {Outcome::NotThere, what}; }

// A change that touched no row: the class, teacher or pupil is not there.
Answer ChangedOrMissing(const Answer& ran, const Result& result, const std::string& what) {
  // A failed run has to be answered first: Run leaves the result null then, which would count as
  // no rows changed and be mistaken for a missing name.
  if (!ran.ok()) return ran;
  return result.affected() > 0 ? Answer{} : Missing(what);
}

// Takes up $1 and $2, so parameters must begin with the school's id and the class's key, and a
// statement's own values start at $3. For an unknown class it yields NULL, which equals no
// class_id, so a DELETE built on it touches nothing.
constexpr const char* kClassOf = "(SELECT id FROM classes WHERE school_id = $1 AND name_key = $2)";

std::string WithClass(const char* before, const char* after) { return std::string(before) + kClassOf + after; }

}  // namespace

// Changes the letters a to z and leaves other bytes alone, whatever the locale: "7b" becomes "7B",
// while an accented UTF-8 letter stays as it is. The key must be made the same way when a name is
// stored and when it is looked for.
std::string UpperKey(const std::string& name) {
  std::string key = name;
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

std::string LowerKey(const std::string& name) {
  std::string key = name;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// Takes a connection for this one statement, which commits by itself, so two calls cannot share a
// transaction. The caller's result is replaced only on success.
Answer Directory::Run(const char* sql, const std::vector<Param>& params, Result* out, bool binary) {
  Pool::Lease db = pool_.Take();
  if (!db) return Unavailable("it cannot be reached");
  Result result = db->Exec(sql, params, binary);
  if (!result.ok()) {
    // 23505 is PostgreSQL's unique violation, the one failure told apart here; other failures are
    // answered as Unavailable with the database's message.
    if (result.state() == "23505") return {Outcome::AlreadyThere, "it is there already"};
    return Unavailable(result.error());
  }
  // A PGresult does not depend on its connection, so the caller can read it after db has gone out
  // of scope.
  if (out) *out = std::move(result);
  return {};
}

Answer Directory::Classes(std::vector<school::ClassEntry>& classes) {
  Result rows(nullptr);
  Answer ran =
      Run("SELECT name, code FROM classes WHERE school_id = $1 ORDER BY name_key", {Param::Text(schoolId_)}, &rows);
  // The list is emptied even when the query failed, so the caller is not left with old entries
  // beside a failed answer.
  classes.clear();
  for (int row = 0; ran.ok() && row < rows.rows(); ++row) classes.push_back({rows.text(row, 0), rows.text(row, 1)});
  return ran;
}

Answer Directory::FindClass(const std::string& name, school::ClassEntry& found) {
  Result rows(nullptr);
  Answer ran = Run("SELECT name, code FROM classes WHERE school_id = $1 AND name_key = $2",
                   {Param::Text(schoolId_), Param::Text(UpperKey(name))}, &rows);
  if (!ran.ok()) return ran;
  if (rows.rows() != 1) return Missing("no class " + name);
  found = {rows.text(0, 0), rows.text(0, 1)};
  return {};
}

// Writes id only when the class is found; on a failure or an unknown name the caller's value stays
// as it was.
Answer Directory::ClassId(const std::string& name, std::int64_t& id) {
  Result rows(nullptr);
  Answer ran = Run("SELECT id FROM classes WHERE school_id = $1 AND name_key = $2",
                   {Param::Text(schoolId_), Param::Text(UpperKey(name))}, &rows);
  if (!ran.ok()) return ran;
  if (rows.rows() != 1) return Missing("no class " + name);
  id = std::stoll(rows.text(0, 0));
  return {};
}

// The name is kept as typed for showing, and its upper-case key beside it for matching, so "7b"
// and "7B" share one key.
Answer Directory::AddClass(const school::ClassEntry& entry) {
  return Run(
      "INSERT INTO classes (school_id, name, name_key, code) VALUES ($1, $2, $3, $4)",
      {Param::Text(schoolId_), Param::Text(entry.name), Param::Text(UpperKey(entry.name)), Param::Text(entry.code)});
}

Answer Directory::RemoveClass(const std::string& name) {
  Result result(nullptr);
  Answer ran = Run("DELETE FROM classes WHERE school_id = $1 AND name_key = $2",
                   {Param::Text(schoolId_), Param::Text(UpperKey(name))}, &result);
  return ChangedOrMissing(ran, result, "no class " + name);
}

Answer Directory::SetClassCode(const std::string& name, const std::string& code) {
  Result result(nullptr);
  // PostgreSQL counts a matched row even when the new code equals the old one, so no rows changed
  // means no such class.
  Answer ran = Run("UPDATE classes SET code = $3 WHERE school_id = $1 AND name_key = $2",
                   {Param::Text(schoolId_), Param::Text(UpperKey(name)), Param::Text(code)}, &result);
  return ChangedOrMissing(ran, result, "no class " + name);
}

Answer Directory::Teachers(std::vector<school::TeacherEntry>& teachers) {
  Result rows(nullptr);
  Answer ran = Run("SELECT name, passphrase_hash FROM teachers WHERE school_id = $1 ORDER BY name_key",
                   {Param::Text(schoolId_)}, &rows);
  teachers.clear();
  for (int row = 0; ran.ok() && row < rows.rows(); ++row) teachers.push_back({rows.text(row, 0), rows.text(row, 1)});
  return ran;
}

// Teachers are matched by LowerKey where classes use UpperKey; mixing the two up would make
// lookups miss.
Answer Directory::AddTeacher(const school::TeacherEntry& entry) {
  return Run("INSERT INTO teachers (school_id, name, name_key, passphrase_hash) VALUES ($1, $2, $3, $4)",
             {Param::Text(schoolId_), Param::Text(entry.name), Param::Text(LowerKey(entry.name)),
              Param::Text(entry.passphraseHash)});
}

Answer Directory::SetPassphraseHash(const std::string& teacher, const std::string& hash) {
  Result result(nullptr);
  Answer ran = Run("UPDATE teachers SET passphrase_hash = $3 WHERE school_id = $1 AND name_key = $2",
                   {Param::Text(schoolId_), Param::Text(LowerKey(teacher)), Param::Text(hash)}, &result);
  return ChangedOrMissing(ran, result, "no teacher " + teacher);
}

Answer Directory::RemoveTeacher(const std::string& teacher) {
  Result result(nullptr);
  Answer ran = Run("DELETE FROM teachers WHERE school_id = $1 AND name_key = $2",
                   {Param::Text(schoolId_), Param::Text(LowerKey(teacher))}, &result);
  return ChangedOrMissing(ran, result, "no teacher " + teacher);
}

Answer Directory::Assignments(std::vector<school::Assignment>& assignments) {
  Result rows(nullptr);
  Answer ran =
      Run("SELECT t.name, c.name FROM assignments a JOIN teachers t ON t.id = a.teacher_id "
          "JOIN classes c ON c.id = a.class_id WHERE t.school_id = $1 ORDER BY t.name_key, c.name_key",
          {Param::Text(schoolId_)}, &rows);
  assignments.clear();
  for (int row = 0; ran.ok() && row < rows.rows(); ++row) assignments.push_back({rows.text(row, 0), rows.text(row, 1)});
  return ran;
}

Answer Directory::Assign(const std::string& teacher, const std::string& className) {
  Result result(nullptr);
  // The SELECT pairs the teacher's row with the class's row, both within school $1. If either is
  // missing there is no pair, so nothing is inserted and no error is raised; the count of 0 is
  // what tells the caller.
  Answer ran =
      Run("INSERT INTO assignments (teacher_id, class_id) SELECT t.id, c.id FROM teachers t, classes c "
          "WHERE t.school_id = $1 AND t.name_key = $2 AND c.school_id = $1 AND c.name_key = $3",
          {Param::Text(schoolId_), Param::Text(LowerKey(teacher)), Param::Text(UpperKey(className))}, &result);
  return ChangedOrMissing(ran, result, "no teacher " + teacher + " or no class " + className);
}

Answer Directory::Unassign(const std::string& teacher, const std::string& className) {
  Result result(nullptr);
  // An unknown teacher or class makes its subquery NULL, which matches no row, so that case gets
  // the same answer as a teacher who does not have the class.
  Answer ran =
      Run("DELETE FROM assignments WHERE teacher_id = (SELECT id FROM teachers WHERE school_id = $1 AND name_key = $2) "
          "AND class_id = (SELECT id FROM classes WHERE school_id = $1 AND name_key = $3)",
          {Param::Text(schoolId_), Param::Text(LowerKey(teacher)), Param::Text(UpperKey(className))}, &result);
  return ChangedOrMissing(ran, result, teacher + " does not have " + className);
}

// Tells a class without a list from one whose list is empty: roster is left without a value in the
// first case and holds an empty vector in the second. That is why has_roster is read before the
// rows.
Answer Directory::Roster(const std::string& className, std::optional<std::vector<school::RosterPupil>>& roster) {
  Result has(nullptr);
  Answer ran = Run("SELECT has_roster FROM classes WHERE school_id = $1 AND name_key = $2",
                   {Param::Text(schoolId_), Param::Text(UpperKey(className))}, &has);
  if (!ran.ok()) return ran;
  if (has.rows() != 1) return Missing("no class " + className);
  roster.reset();
  // Results come as text here, and PostgreSQL writes a true boolean as "t".
  if (has.text(0, 0) != "t") return {};
  Result rows(nullptr);
  // The string WithClass returns is a temporary that lives until Run has returned, so its c_str()
  // stays valid for the call.
  ran = Run(WithClass("SELECT last_name, first_name, shown, coalesce(pin_hash, '') FROM roster WHERE class_id = ",
                      " ORDER BY last_name, first_name")
                .c_str(),
            {Param::Text(schoolId_), Param::Text(UpperKey(className))}, &rows);
  if (!ran.ok()) return ran;
  roster.emplace();
  for (int row = 0; row < rows.rows(); ++row)
    roster->push_back({rows.text(row, 0), rows.text(row, 1), rows.text(row, 2), rows.text(row, 3)});
  return {};
}

// Swaps the whole list in one transaction, so readers see the old list or the new one and not a
// half-filled mix. All statements must go through this one lease, since a transaction belongs to
// its connection.
Answer Directory::ReplaceRoster(const std::string& className, const std::vector<school::RosterPupil>& roster) {
  Pool::Lease db = pool_.Take();
  if (!db) return Unavailable("it cannot be reached");
  const std::vector<Param> theClass = {Param::Text(schoolId_), Param::Text(UpperKey(className))};
  db->Exec("BEGIN");
  // Comes first for two reasons: its count shows whether the class exists, and it locks the
  // class's row, so a second replacement of the same list waits until this one ends.
  Result marked = db->Exec("UPDATE classes SET has_roster = true WHERE school_id = $1 AND name_key = $2", theClass);
  bool fine = marked.ok() && marked.affected() == 1 &&
              db->Exec(WithClass("DELETE FROM roster WHERE class_id = ", ""), theClass).ok();
  // Stops at the first failed insert, as PostgreSQL refuses further statements in a failed
  // transaction.
  for (std::size_t i = 0; fine && i < roster.size(); ++i) {
    const school::RosterPupil& pupil = roster[i];
    std::vector<Param> row = theClass;
    for (const std::string* field : {&pupil.last, &pupil.first, &pupil.shown}) row.push_back(Param::Text(*field));
    // A pupil without a PIN is stored with NULL, which Roster turns back into an empty string.
    // This is $6, after the three names at $3 to $5.
    row.push_back(pupil.pinHash.empty() ? Param::Null() : Param::Text(pupil.pinHash));
    fine = db->Exec(WithClass("INSERT INTO roster (class_id, last_name, first_name, shown, pin_hash) SELECT ",
                              ", $3, $4, $5, $6"),
                    row)
               .ok();
  }
  if (fine && db->Exec("COMMIT").ok()) return {};
  // Ends the transaction before the lease is given up, so the next user of the connection does not
  // start inside it.
  db->Exec("ROLLBACK");
  return marked.ok() && marked.affected() == 0 ? Missing("no class " + className) : Unavailable(db->error());
}

Answer Directory::RemoveFromRoster(const std::string& className, const std::string& last, const std::string& first) {
  Result result(nullptr);
  Answer ran =
      Run(WithClass("DELETE FROM roster WHERE class_id = ", " AND last_name = $3 AND first_name = $4").c_str(),
          {Param::Text(schoolId_), Param::Text(UpperKey(className)), Param::Text(last), Param::Text(first)}, &result);
  return ChangedOrMissing(ran, result, last + " " + first + " is not on the list of " + className);
}

Answer Directory::SchoolKey(std::string& key) {
  // Held during the query too, so callers arriving together wait for the first one's read and then
  // find key_ filled.
  const std::lock_guard<std::mutex> hold(keyMutex_);
  if (key_.empty()) {
    Result rows(nullptr);
    // Asks for a binary result so that the key arrives as its raw bytes; as text, a bytea would
    // come in an escaped form. A failure leaves key_ empty, and the next call asks again.
    Answer ran = Run("SELECT secret_key FROM schools WHERE id = $1", {Param::Text(schoolId_)}, &rows, true);
    if (!ran.ok()) return ran;
    if (rows.rows() != 1) return Missing("no such school");
    key_ = rows.text(0, 0);
  }
  key = key_;
  return {};
}

Answer AddSchool(Pool& pool, const std::string& name, const std::string& key) {
  Pool::Lease db = pool.Take();
  if (!db) return Unavailable("it cannot be reached");
  Result made = db->Exec("INSERT INTO schools (name, name_key, secret_key) VALUES ($1, $2, $3)",
                         {Param::Text(name), Param::Text(UpperKey(name)), Param::Bytes(key)});
  if (made.ok()) return {};
  if (made.state() == "23505") return {Outcome::AlreadyThere, "a school " + name + " is there already"};
  return Unavailable(made.error());
}

Answer Schools(Pool& pool, std::vector<SchoolEntry>& schools) {
  Pool::Lease db = pool.Take();
  if (!db) return Unavailable("it cannot be reached");
  Result rows = db->Exec("SELECT id, name FROM schools ORDER BY name_key");
  if (!rows.ok()) return Unavailable(rows.error());
  // Cleared only after the query succeeded, so on failure the caller keeps the list it had.
  schools.clear();
  for (int row = 0; row < rows.rows(); ++row) schools.push_back({std::stoll(rows.text(row, 0)), rows.text(row, 1)});
  return {};
}

Answer FindSchool(Pool& pool, const std::string& name, SchoolEntry& found) {
  Pool::Lease db = pool.Take();
  if (!db) return Unavailable("it cannot be reached");
  Result rows = db->Exec("SELECT id, name FROM schools WHERE name_key = $1", {Param::Text(UpperKey(name))});
  if (!rows.ok()) return Unavailable(rows.error());
  if (rows.rows() != 1) return Missing("no school " + name);
  found = {std::stoll(rows.text(0, 0)), rows.text(0, 1)};
  return {};
}

// Answers with plain text and not an Answer: empty means the row was written.
std::string RecordAudit(Pool& pool, const std::string& who, const std::string& what, const std::string& server) {
  Pool::Lease db = pool.Take();
  if (!db) return "the district's database cannot be reached";
  const Result put = db->Exec("INSERT INTO audit (who, what, server) VALUES ($1, $2, $3)",
                              {Param::Text(who), Param::Text(what), Param::Text(server)});
  return put.ok() ? "" : put.error();
}

}  // namespace pg
