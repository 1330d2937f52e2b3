/*
 * Keeps one class's pupil records and history lines in PostgreSQL, with every query bound to
 * classId_. Each database operation leases a connection from the pool and answers with a
 * StoreStatus; those that write in several statements wrap them in a transaction. LookUpPupil,
 * SavePupils, the byte form of ReadClass and AddToHistory sit on top, turning those answers into
 * the results the records code expects. Pupils are keyed by names folded through NameKey, while
 * history keeps names as they were passed in and folds them when searching.
 */
#include "stores/postgres/pg_class_records.h"

#include <cstdlib>
#include <cstring>

#include "history/history_line.h"

namespace pg {
namespace {

// The stored form is the struct's memory image, so changing the layout of StudentRecord changes
// what existing rows mean.
std::string Bytes(const records::StudentRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Bytes of any other length give a zeroed record, with no error for the caller to see.
records::StudentRecord RecordOf(const std::string& bytes) {
  records::StudentRecord record{};
  if (bytes.size() == sizeof record) std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

// The statements of a save; the caller has begun the transaction.
bool SaveIn(Connection& db, const std::string& classId, const records::StudentRecord& mine, records::TopicMask topics,
            records::StudentRecord& now) {
  // The same three parameters, $1 to $3, identify the pupil in each statement below; the record is
  // added as $4.
  const std::vector<Param> pupil = {Param::Text(classId), Param::Text(NameKey(mine.lastName)),
                                    Param::Text(NameKey(mine.firstName))};
  std::vector<Param> insert = pupil;
  insert.push_back(Param::Bytes(Bytes(mine)));
  // Inserting first settles whether the pupil is new without a separate look. The first pupil of a
  // class gets place 0, and after places 0 to 2 the next gets 3. A pupil already there yields no
  // row, and the save goes on to merge.
  Result made = db.Exec(
      "INSERT INTO pupils (class_id, last_name, first_name, place, record) VALUES ($1, $2, $3, "
      "(SELECT coalesce(max(place), -1) + 1 FROM pupils WHERE class_id = $1), $4) ON CONFLICT DO NOTHING "
      "RETURNING 1",
      insert);
  if (!made.ok()) return false;
  if (made.rows() == 1) {
    now = mine;
    return true;
  }
  // FOR UPDATE holds the row until the transaction ends, so two saves of one pupil merge one after
  // the other and neither overwrites the other's topics. A row deleted since the insert was tried
  // makes the save fail.
  Result stored = db.Exec(
      "SELECT record FROM pupils WHERE class_id = $1 AND last_name = $2 AND first_name = $3 FOR UPDATE", pupil, true);
  if (!stored.ok() || stored.rows() != 1) return false;
  // `now` carries the merged record back, which may differ from what the caller sent.
  now = records::MergeTopics(RecordOf(stored.text(0, 0)), mine, topics);
  std::vector<Param> update = pupil;
  update.push_back(Param::Bytes(Bytes(now)));
  return db.Exec("UPDATE pupils SET record = $4 WHERE class_id = $1 AND last_name = $2 AND first_name = $3", update)
      .ok();
}

bool Begin(Connection& db) { return db.Exec("BEGIN").ok(); }

}  // namespace

// Stops at the first zero byte, or after 16 characters when the field is full. Only a to z are
// raised, whatever the locale; other bytes stay as they are. LookUp and SaveIn must build the key
// alike, or a saved pupil would not be found.
std::string NameKey(const char (&field)[16]) {
  std::string key;
  for (char c : field) {
    if (!c) break;
    key.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return key;
}

// Ok with `found` empty means there is no such pupil. On any other status `found` is left
// untouched.
StoreStatus ClassRecords::LookUp(const records::StudentRecord& names, std::optional<records::StudentRecord>& found) {
  Pool::Lease db = pool_.Take();
  if (!db) return StoreStatus::Unreachable;
  Result rows = db->Exec("SELECT record FROM pupils WHERE class_id = $1 AND last_name = $2 AND first_name = $3",
                         {Param::Text(std::to_string(classId_)), Param::Text(NameKey(names.lastName)),
                          Param::Text(NameKey(names.firstName))},
                         true);
  if (!rows.ok()) return StoreStatus::Failed;
  found.reset();
  if (rows.rows() == 1) found = RecordOf(rows.text(0, 0));
  return StoreStatus::Ok;
}

StoreStatus ClassRecords::Save(const records::StudentRecord& mine, records::TopicMask topics,
                               records::StudentRecord& now) {
  Pool::Lease db = pool_.Take();
  if (!db || !Begin(*db)) return StoreStatus::Unreachable;
  // SaveIn leaves the transaction open on failure, so it is rolled back here before the lease
  // ends. The state of the connection then decides between Failed and Unreachable.
  if (!SaveIn(*db, std::to_string(classId_), mine, topics, now)) {
    db->Exec("ROLLBACK");
    return db->ok() ? StoreStatus::Failed : StoreStatus::Unreachable;
  }
  // A COMMIT not answered may or may not have been made: the page sends
  // the save again, and the merge makes the second the same as the first.
  if (db->Exec("COMMIT").ok()) return StoreStatus::Ok;
  return db->ok() ? StoreStatus::Failed : StoreStatus::Unreachable;
}

StoreStatus ClassRecords::ReadClass(std::vector<records::StudentRecord>& pupils) {
  Pool::Lease db = pool_.Take();
  if (!db) return StoreStatus::Unreachable;
  // Places follow the order in which pupils were added; the names settle a tie.
  Result rows = db->Exec("SELECT record FROM pupils WHERE class_id = $1 ORDER BY place, last_name, first_name",
                         {Param::Text(std::to_string(classId_))}, true);
  if (!rows.ok()) return StoreStatus::Failed;
  pupils.clear();
  for (int row = 0; row < rows.rows(); ++row) pupils.push_back(RecordOf(rows.text(row, 0)));
  return StoreStatus::Ok;
}

// Adds the lines in one transaction, so a failure keeps none of them. Lines the class already
// holds are passed over, which makes sending a batch again harmless: of three lines with one
// already stored, `added` becomes 2. Use `added` only with Ok, since after a failure it may count
// lines that were rolled back.
StoreStatus ClassRecords::AppendHistory(const std::string& last, const std::string& first,
                                        const std::vector<std::string>& lines, int& added) {
  Pool::Lease db = pool_.Take();
  if (!db) return StoreStatus::Unreachable;
  added = 0;
  if (!Begin(*db)) return StoreStatus::Unreachable;
  for (const std::string& line : lines) {
    // The time is the line's first field; the database reads its offset.
    Result put = db->Exec(
        "INSERT INTO history (class_id, last_name, first_name, at, line, line_hash) "
        "VALUES ($1, $2, $3, split_part($4, ',', 1)::timestamptz, $4, sha256(convert_to($4, 'UTF8'))) "
        "ON CONFLICT (class_id, line_hash) DO NOTHING",
        {Param::Text(std::to_string(classId_)), Param::Text(last), Param::Text(first), Param::Text(line)});
    if (!put.ok()) {
      db->Exec("ROLLBACK");
      return db->ok() ? StoreStatus::Failed : StoreStatus::Unreachable;
    }
    added += put.affected();
  }
  if (db->Exec("COMMIT").ok()) return StoreStatus::Ok;
  return db->ok() ? StoreStatus::Failed : StoreStatus::Unreachable;
}

// Both sides are raised to upper case because history rows hold the names as they were given to
// AppendHistory.
StoreStatus ClassRecords::HistoryOf(const std::string& last, const std::string& first,
                                    std::vector<std::string>& lines) {
  return Lines(
      "SELECT line FROM history WHERE class_id = $1 AND upper(last_name) = upper($2) "
      "AND upper(first_name) = upper($3) ORDER BY id",
      {Param::Text(std::to_string(classId_)), Param::Text(last), Param::Text(first)}, lines);
}

StoreStatus ClassRecords::ReadHistory(std::vector<std::string>& lines) {
  return Lines("SELECT line FROM history WHERE class_id = $1 ORDER BY id", {Param::Text(std::to_string(classId_))},
               lines);
}

// Shared by the two history readers. `lines` is replaced only once the query has succeeded, and
// each line loses its trailing line ends, which AddToHistory stores with it.
StoreStatus ClassRecords::Lines(const char* sql, const std::vector<Param>& params, std::vector<std::string>& lines) {
  Pool::Lease db = pool_.Take();
  if (!db) return StoreStatus::Unreachable;
  const Result rows = db->Exec(sql, params);
  if (!rows.ok()) return db->ok() ? StoreStatus::Failed : StoreStatus::Unreachable;
  lines.clear();
  for (int row = 0; row < rows.rows(); ++row) {
    std::string text = rows.text(row, 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    lines.push_back(std::move(text));
  }
  return StoreStatus::Ok;
}

// Drops lines strictly older than `before`; one at that very second stays. `dropped` is set only
// on Ok.
StoreStatus ClassRecords::PruneHistory(std::time_t before, int& dropped) {
  Pool::Lease db = pool_.Take();
  if (!db) return StoreStatus::Unreachable;
  const Result pruned =
      db->Exec("DELETE FROM history WHERE class_id = $1 AND at < to_timestamp($2)",
               {Param::Text(std::to_string(classId_)), Param::Text(std::to_string(static_cast<long long>(before)))});
  if (!pruned.ok()) return db->ok() ? StoreStatus::Failed : StoreStatus::Unreachable;
  dropped = pruned.affected();
  return StoreStatus::Ok;
}

// The names must already be in NameKey's upper-case form: the pupils table is compared exactly,
// and for history only the column is raised, not the parameter. Both deletes share a transaction,
// so a record is not erased while its history stays behind.
StoreStatus ClassRecords::ErasePupil(const std::string& last, const std::string& first, int& records, int& lines) {
  Pool::Lease db = pool_.Take();
  const std::vector<Param> pupil = {Param::Text(std::to_string(classId_)), Param::Text(last), Param::Text(first)};
  if (!db || !Begin(*db)) return StoreStatus::Unreachable;
  const Result erasedRecords =
      db->Exec("DELETE FROM pupils WHERE class_id = $1 AND last_name = $2 AND first_name = $3", pupil);
  const Result erasedLines =
      db->Exec("DELETE FROM history WHERE class_id = $1 AND upper(last_name) = $2 AND upper(first_name) = $3", pupil);
  if (!erasedRecords.ok() || !erasedLines.ok() || !db->Exec("COMMIT").ok()) {
    db->Exec("ROLLBACK");
    return StoreStatus::Failed;
  }
  // Set after the commit, so the counts describe rows that are really gone. Both may be 0, which
  // is still Ok.
  records = erasedRecords.affected();
  lines = erasedLines.affected();
  return StoreStatus::Ok;
}

// A failed query and an unreachable database both come back as Unreadable, so neither is mistaken
// for a pupil who is not there.
records::LookUpOutcome ClassRecords::LookUpPupil(const records::StudentRecord& names, records::StudentRecord& found) {
  std::optional<records::StudentRecord> stored;
  if (LookUp(names, stored) != StoreStatus::Ok) return records::LookUpOutcome::Unreadable;
  if (!stored) return records::LookUpOutcome::NotThere;
  found = *stored;
  return records::LookUpOutcome::Found;
}

// Saves in order and stops at the first failure. If the third of three fails, saved[0] and
// saved[1] are filled and the outcome is ReplaceFailed, whatever the cause; whenAway_ is used only
// when the very first save finds the database unreachable. `saved` may be null.
records::SaveResult ClassRecords::SavePupils(const records::PupilSave* saves, std::size_t count,
                                             records::StudentRecord* saved) {
  records::SaveResult result;
  for (std::size_t i = 0; i < count; ++i) {
    records::StudentRecord now{};
    const StoreStatus status = Save(saves[i].record, saves[i].topics, now);
    if (status != StoreStatus::Ok) {
      // Each pupil is a transaction of its own: those before stay saved.
      result.outcome = i > 0                                ? records::SaveOutcome::ReplaceFailed
                       : status == StoreStatus::Unreachable ? whenAway_
                                                            : records::SaveOutcome::FileUnreadable;
      return result;
    }
    if (saved) saved[i] = now;
  }
  return result;
}

// Lays the records end to end, which needs kRecordBytes to equal the size of StudentRecord. An
// empty class gives an empty vector and true; on false `bytes` is unchanged.
bool ClassRecords::ReadClass(std::vector<std::uint8_t>& bytes) {
  std::vector<records::StudentRecord> pupils;
  if (ReadClass(pupils) != StoreStatus::Ok) return false;
  bytes.resize(pupils.size() * records::kRecordBytes);
  if (!pupils.empty()) std::memcpy(bytes.data(), pupils.data(), bytes.size());
  return true;
}

void ClassRecords::AddToHistory(const char* line) {
  std::string text = line ? line : "";
  // The hash that spots duplicates covers the line end too, so a line passed with or without its
  // newline is stored in the same form. The parser gets the text without it.
  if (text.empty() || text.back() != '\n') text += '\n';
  const std::optional<history::Line> parsed = history::ParseLine(std::string_view(text).substr(0, text.size() - 1));
  if (!parsed) return;
  int added = 0;
  // Nothing is returned, so a caller that must know whether the line was stored uses AppendHistory
  // itself.
  AppendHistory(parsed->last, parsed->first, {text}, added);
}

}  // namespace pg
