// A class folder moved into the district's database and out again: each
// record's 160 bytes kept with its place in studat.dat, each history line
// as written, so that a class moved back is the folder it was.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "formats/student_records.h"
#include "front_ends/school_tool/district.h"
#include "front_ends/school_tool/folder_moves.h"
#include "history/history_file.h"
#include "history/history_line.h"
#include "platform/host_files.h"
#include "records/folder_records.h"
#include "school/names.h"
#include "school/secrets.h"
#include "stores/postgres/pg_class_records.h"
#include "stores/postgres/pg_directory.h"

namespace school_tool {
namespace {

// The same text is demanded at the front of a history moved in and written at the front of one
// moved out, so the two directions agree.
std::string HistoryHeader() { return std::string(history::kHeader) + "\n"; }

// The class file's whole records; refused when one is torn or a pupil is
// in it twice.
bool ReadRecords(const std::string& dir, std::vector<std::uint8_t>& bytes, std::string& why) {
  const std::string path = platform::HostNameIn(dir, records::kStudentFileName);
  // The comma expression sets the reason and then yields false; the refusals below are written the
  // same way.
  if (!classroom::ReadHostFile(path, bytes)) return (why = "cannot read " + path), false;
  // With records of 160 bytes, a file of 330 bytes holds two whole ones and 10 bytes over, and is
  // refused rather than cut to size.
  if (bytes.size() % records::kRecordBytes != 0)
    return (why = path + " ends in a torn record (" + std::to_string(bytes.size() % records::kRecordBytes) +
                  " bytes past the last whole one): mend it before it moves"),
           false;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < records::WholeRecords(bytes.size()); ++i) {
    const records::StudentRecord record = records::RecordAt(bytes.data(), i);
    // insert() answers false in `second` when the key is already in the set. The message counts
    // records from 1, while `i` counts from 0.
    if (!seen.insert(records::PupilKey(record)).second)
      return (why = path + " holds the pupil " + record.firstName + " " + record.lastName + " twice (record " +
                    std::to_string(i + 1) + "): mend it before it moves"),
             false;
  }
  return true;
}

// The history's lines as written, each with its line end; refused when a
// line does not read as one (the header is line 1).
bool ReadHistory(const std::string& dir, std::vector<std::string>& lines, std::string& why) {
  const std::string path = dir + "/" + history::kFileName;
  std::vector<std::uint8_t> bytes;
  if (!classroom::ReadHostFile(path, bytes)) return (why = "cannot read " + path), false;
  const std::string text(bytes.begin(), bytes.end());
  // An empty file is a history without lines, not an error; it needs no header.
  if (text.empty()) return true;
  if (text.rfind(HistoryHeader(), 0) != 0) return (why = path + " does not start with the history's header"), false;
  std::size_t at = HistoryHeader().size();
  for (int number = 2; at < text.size(); ++number) {
    const std::size_t end = text.find('\n', at);
    // The slice takes in the line end: in "ab\ncd\n", from 0 with the end at 2, three characters
    // are taken, "ab\n".
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
    // The missing line end is tested first, because the parse drops the last character as if it
    // were one. A last line cut off in the middle is therefore refused, even if the rest would
    // parse.
    if (end == std::string::npos || !history::ParseLine(line.substr(0, line.size() - 1)))
      return (why = path + " line " + std::to_string(number) + " is not a whole line of the history"), false;
    lines.push_back(line);
    at = end + 1;
  }
  return true;
}

// Pupils and history put in, in one transaction; false with the reason.
bool PutClass(pg::Connection& db, std::int64_t classId, const std::vector<std::uint8_t>& bytes,
              const std::vector<std::string>& lines, std::string& why) {
  const pg::Param theClass = pg::Param::Text(std::to_string(classId));
  // `fine` carries the outcome through both loops: the first statement that fails stops them, and
  // control drops to the ROLLBACK, so no part of the class stays behind.
  bool fine = db.Exec("BEGIN").ok();
  for (std::size_t i = 0; fine && i < records::WholeRecords(bytes.size()); ++i) {
    const records::StudentRecord record = records::RecordAt(bytes.data(), i);
    // `place` is the record's index in the file, from 0. The record goes in as its raw bytes
    // beside the name keys, so nothing in it is lost by the columns.
    fine = db.Exec("INSERT INTO pupils (class_id, last_name, first_name, place, record) VALUES ($1, $2, $3, $4, $5)",
                   {theClass, pg::Param::Text(pg::NameKey(record.lastName)),
                    pg::Param::Text(pg::NameKey(record.firstName)), pg::Param::Text(std::to_string(i)),
                    pg::Param::Bytes(std::string(reinterpret_cast<const char*>(&record), sizeof record))})
               .ok();
  }
  for (std::size_t i = 0; fine && i < lines.size(); ++i) {
    // ReadHistory has already parsed every line in this same way, which is why the result is used
    // below without a test. Lines from elsewhere must be checked first.
    const std::optional<history::Line> line = history::ParseLine(lines[i].substr(0, lines[i].size() - 1));
    // The time is the text before the first comma, turned into a timestamp by the database. The
    // line is stored with its line end, and its hash covers that too; a line whose hash the class
    // already has is skipped without failing the transaction.
    fine = db.Exec(
                 "INSERT INTO history (class_id, last_name, first_name, at, line, line_hash) VALUES ($1, $2, $3, "
                 "split_part($4, ',', 1)::timestamptz, $4, sha256(convert_to($4, 'UTF8'))) "
                 "ON CONFLICT (class_id, line_hash) DO NOTHING",
                 {theClass, pg::Param::Text(line->last), pg::Param::Text(line->first), pg::Param::Text(lines[i])})
               .ok();
  }
  if (fine && db.Exec("COMMIT").ok()) return true;
  // The error is read before the ROLLBACK runs, so that the reason belongs to the statement that
  // failed.
  why = "the district's database: " + db.error();
  db.Exec("ROLLBACK");
  return false;
}

// A query that fails counts as holding records, so in doubt the move is refused. One row from
// either table settles it, hence the LIMIT.
bool HoldsRecords(pg::Connection& db, std::int64_t classId) {
  const pg::Result rows =
      db.Exec("SELECT 1 FROM pupils WHERE class_id = $1 UNION ALL SELECT 1 FROM history WHERE class_id = $1 LIMIT 1",
              {pg::Param::Text(std::to_string(classId))});
  return !rows.ok() || rows.rows() > 0;
}

}  // namespace

// Both files are read and checked in full before the database is touched, so a torn record or a
// bad history line is refused without a class being made for it.
int MoveClassIn(Tool& tool, const std::string& className, const std::string& dir) {
  if (!school::IsClassName(className))
    return Fail(kBadInput,
                "'" + className + "' is no class name (1 to 20 letters, digits or '-', from a letter or digit)");
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> lines;
  std::string why;
  if (!ReadRecords(dir, bytes, why) || !ReadHistory(dir, lines, why)) return Fail(kBadInput, why);
  auto& directory = static_cast<pg::Directory&>(*tool.directory);
  school::ClassEntry entry;
  // Only NotThere makes a class. Any other outcome goes on to ClassId, whose own answer is checked
  // before the id is used.
  if (directory.FindClass(className, entry).outcome == school::Outcome::NotThere) {
    entry = {className, school::NewClassCode()};
    const school::Answer made = directory.AddClass(entry);
    if (!made.ok()) return Refuse(made);
    std::printf("made class %s, code %s\n", className.c_str(), entry.code.c_str());
  }
  std::int64_t classId = 0;
  const school::Answer found = directory.ClassId(className, classId);
  if (!found.ok()) return Refuse(found);
  pg::Pool::Lease db = tool.district->pool.Take();
  if (!db) return Fail(kCannot, "the district's database cannot be reached");
  // Must come before PutClass, which numbers places from 0 and does not look at what the class
  // already has.
  if (HoldsRecords(*db, classId))
    return Fail(kBadInput, "class " + entry.name + " holds records in the database already: nothing was moved in");
  if (!PutClass(*db, classId, bytes, lines, why)) return Fail(kCannot, why);
  std::printf("class %s: %zu records and %zu history lines moved in\n", entry.name.c_str(),
              records::WholeRecords(bytes.size()), lines.size());
  return kDone;
}

// The class is looked up first, then the folder made and looked into, then everything read from
// the database; the files are written last, so a failed read leaves none behind.
int MoveClassOut(Tool& tool, const school::ClassEntry& entry, const std::string& dir) {
  std::int64_t classId = 0;
  const school::Answer found = static_cast<pg::Directory&>(*tool.directory).ClassId(entry.name, classId);
  if (!found.ok()) return Refuse(found);
  // Only the last part of the path is made; its parents must exist. A folder already there is
  // accepted, and the check below decides whether it may be used.
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST)
    return Fail(kCannot, "cannot make " + dir + ": " + std::strerror(errno));
  const std::string classFile = platform::HostNameIn(dir, records::kStudentFileName);
  const std::string historyFile = dir + "/" + history::kFileName;
  struct stat there = {};
  // Either file alone is enough to refuse, so a folder holding just a history is not mixed with
  // another class's records.
  if (::stat(classFile.c_str(), &there) == 0 || ::stat(historyFile.c_str(), &there) == 0)
    return Fail(kBadInput, dir + " holds a class's files already: nothing is written over them");
  pg::ClassRecords records(tool.district->pool, classId);
  std::vector<std::uint8_t> bytes;
  pg::Pool::Lease db = tool.district->pool.Take();
  // The lease is tested first, so the class is not read when no connection was had. It stays held
  // while `records` works through the same pool.
  if (!db || !static_cast<records::ClassRecords&>(records).ReadClass(bytes))
    return Fail(kCannot, "cannot read class " + entry.name + " from the district's database");
  // Rows come back by id rather than by time, to follow the order in which they were put in.
  const pg::Result lines =
      db->Exec("SELECT line FROM history WHERE class_id = $1 ORDER BY id", {pg::Param::Text(std::to_string(classId))});
  if (!lines.ok()) return Fail(kCannot, "cannot read the history of " + entry.name + ": " + lines.error());
  std::string text = lines.rows() > 0 ? HistoryHeader() : "";
  // Lines are joined without a separator because PutClass stores each with its line end.
  for (int row = 0; row < lines.rows(); ++row) text += lines.text(row, 0);
  // The class file is written first, and the history only if that succeeded. A class without
  // history lines gets no history.csv, not even a header.
  if (!classroom::ReplaceHostFile(dir, classFile, bytes) ||
      (!text.empty() &&
       !classroom::ReplaceHostFile(dir, historyFile, std::vector<std::uint8_t>(text.begin(), text.end()))))
    return Fail(kCannot, "cannot write the class's files in " + dir);
  std::printf("class %s: %zu records and %d history lines written to %s\n", entry.name.c_str(),
              records::WholeRecords(bytes.size()), lines.rows(), dir.c_str());
  return kDone;
}

int ImportFolder(Tool& tool) { return MoveClassIn(tool, tool.call.words[0], tool.call.words[1]); }

int ExportFolder(Tool& tool) {
  school::ClassEntry entry;
  int status = kDone;
  // KnownClass leaves the status to end with when it answers false, and the entry when it answers
  // true.
  if (!KnownClass(tool, tool.call.words[0], entry, status)) return status;
  return MoveClassOut(tool, entry, tool.call.words[1]);
}

}  // namespace school_tool
