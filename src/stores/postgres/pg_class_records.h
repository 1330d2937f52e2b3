// A class's records and history in the district's database: the same
// per-topic merge as a class folder, each save one transaction in which the
// pupil's row is made if missing, locked, merged and written, so that two
// servers saving one pupil at once keep both topics.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "formats/student_records.h"
#include "records/class_records.h"
#include "stores/postgres/pg_pool.h"

namespace pg {

enum class StoreStatus { Ok, Unreachable, Failed };

class ClassRecords final : public records::ClassRecords {
 public:
  // whenAway: what a save whose database cannot be reached answers (a
  // server that tells the page to send it again takes LockNotHad).
  ClassRecords(Pool& pool, std::int64_t classId, records::SaveOutcome whenAway = records::SaveOutcome::FileUnreadable)
      : pool_(pool), classId_(classId), whenAway_(whenAway) {}

  // The records interface every front end is written against; a save whose
  // database cannot be reached answers whenAway, one that fails FileUnreadable.
  records::LookUpOutcome LookUpPupil(const records::StudentRecord& names, records::StudentRecord& found) override;
  records::SaveResult SavePupils(const records::PupilSave* saves, std::size_t count,
                                 records::StudentRecord* saved) override;
  bool ReadClass(std::vector<std::uint8_t>& bytes) override;
  // A line as history.csv holds it (its line end added when missing); a
  // line that does not parse is dropped.
  void AddToHistory(const char* line) override;

  // The pupil named in `names`, if the class has one.
  StoreStatus LookUp(const records::StudentRecord& names, std::optional<records::StudentRecord>& found);
  // Saves the topics of `mine` over the stored record (the whole record
  // for a new pupil); `now` is the record as it stands afterwards.
  StoreStatus Save(const records::StudentRecord& mine, records::TopicMask topics, records::StudentRecord& now);
  // The class's records in the order of the file they make.
  StoreStatus ReadClass(std::vector<records::StudentRecord>& pupils);
  // The history's lines (as written, with their line ends) of a pupil; a
  // line the class already has is not added again. `added` counts the new.
  StoreStatus AppendHistory(const std::string& last, const std::string& first, const std::vector<std::string>& lines,
                            int& added);
  // The pupil's history lines (their line ends taken off), in the order kept.
  StoreStatus HistoryOf(const std::string& last, const std::string& first, std::vector<std::string>& lines);
  // Every line of the class's history (their line ends taken off), in the order kept.
  StoreStatus ReadHistory(std::vector<std::string>& lines);
  // The lines stamped before `before` dropped; how many.
  StoreStatus PruneHistory(std::time_t before, int& dropped);
  // The pupil's record and history erased in one transaction; how many of each.
  StoreStatus ErasePupil(const std::string& last, const std::string& first, int& records, int& lines);

 private:
  StoreStatus Lines(const char* sql, const std::vector<Param>& params, std::vector<std::string>& lines);

  Pool& pool_;
  std::int64_t classId_;
  records::SaveOutcome whenAway_;
};

// A stored name as the key the database keeps it under: the letters a to z
// taken as A to Z, as the tutor matches names.
std::string NameKey(const char (&field)[16]);

}  // namespace pg
