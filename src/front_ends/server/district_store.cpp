/*
 * Gives a school's routes their classes' records, history and erasing, all through one ClassRow a
 * class. The row looks up the class's id when first used and then keeps its pg::ClassRecords; a
 * look-up that fails is not remembered, so the next call tries again, and callers must be ready
 * for null. The store's mutex guards the map of rows and a row's own mutex guards its look-up, so
 * a slow look-up of one class does not hold the map.
 */
#include "front_ends/server/district_store.h"

#include <map>
#include <mutex>

#include "front_ends/server/district_class_row.h"
#include "school/names.h"

namespace class_server {
namespace {

// A class's records, found through its row.
class DistrictClassRecords final : public records::ClassRecords {
 public:
  explicit DistrictClassRecords(std::shared_ptr<ClassRow> row) : row_(std::move(row)) {}

  // With no row the answer is Unreadable, which says nothing about whether the pupil has a record.
  records::LookUpOutcome LookUpPupil(const records::StudentRecord& names, records::StudentRecord& found) override {
    pg::ClassRecords* records = row_->Records();
    return records ? records->LookUpPupil(names, found) : records::LookUpOutcome::Unreadable;
  }
  records::SaveResult SavePupils(const records::PupilSave* saves, std::size_t count,
                                 records::StudentRecord* saved) override {
    pg::ClassRecords* records = row_->Records();
    if (records) return records->SavePupils(saves, count, saved);
    // The same outcome that ClassRow::Records hands to pg::ClassRecords when it makes one.
    records::SaveResult away;
    away.outcome = records::SaveOutcome::LockNotHad;
    return away;
  }
  bool ReadClass(std::vector<std::uint8_t>& bytes) override {
    pg::ClassRecords* records = row_->Records();
    // Called through the base type to pick the ReadClass that takes bytes; being virtual, it still
    // runs the override of pg::ClassRecords.
    return records && static_cast<records::ClassRecords*>(records)->ReadClass(bytes);
  }
  void AddToHistory(const char* line) override {
    if (pg::ClassRecords* records = row_->Records()) records->AddToHistory(line);
  }

 private:
  std::shared_ptr<ClassRow> row_;
};

class DistrictStore final : public SchoolStore {
 public:
  DistrictStore(pg::Pool& pool, std::int64_t schoolId) : pool_(pool), schoolId_(schoolId) {}

  std::unique_ptr<records::ClassRecords> OpenRecords(const school::ClassEntry& entry) override {
    return std::make_unique<DistrictClassRecords>(Row(entry));
  }

  bool SavesInTurn() const override { return false; }

  std::unique_ptr<HistoryStore> OpenHistory(const school::ClassEntry& entry) override {
    return DistrictClassHistory(Row(entry));
  }

  // The term's start is not kept for a district's schools yet.
  std::string TermFolder() const override { return ""; }

  Erasure ErasePupil(const school::ClassEntry& entry, const std::string& last, const std::string& first,
                     std::vector<std::string>& erased, std::string& reason) override {
    // The shared pointer from Row is a temporary, but rows_ holds the row too, so found stays good
    // after this line.
    pg::ClassRecords* found = Row(entry)->Records();
    int kept = 0, lines = 0;
    const pg::StoreStatus status = found ? found->ErasePupil(last, first, kept, lines) : pg::StoreStatus::Unreachable;
    if (status == pg::StoreStatus::Unreachable) return Erasure::Busy;
    if (status != pg::StoreStatus::Ok) {
      reason = "the pupil could not be erased in the district's database";
      return Erasure::Failed;
    }
    if (kept > 0) erased.push_back("the record in class " + entry.name);
    if (lines > 0) erased.push_back(std::to_string(lines) + " lines of the history of class " + entry.name);
    return Erasure::Done;
  }

  bool Reachable() override { return DatabaseAnswers(pool_); }
  bool AwayForAWhile() const override { return true; }

 private:
  // One row a class, shared by its records and its history.
  std::shared_ptr<ClassRow> Row(const school::ClassEntry& entry) {
    const std::lock_guard<std::mutex> hold(mutex_);
    // Keyed in lower case, so "7A" and "7a" share one row, which keeps the spelling it was first
    // asked for with.
    std::shared_ptr<ClassRow>& row = rows_[school::LowerAscii(entry.name)];
    if (!row) row = std::make_shared<ClassRow>(pool_, schoolId_, entry.name);
    return row;
  }

  pg::Pool& pool_;
  std::int64_t schoolId_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<ClassRow>> rows_;
};

}  // namespace

ClassRow::ClassRow(pg::Pool& pool, std::int64_t schoolId, std::string name)
    : pool_(pool), directory_(pool, schoolId), name_(std::move(name)) {}

pg::ClassRecords* ClassRow::Records() {
  // Held during the look-up, so two threads cannot both make the records and leave one with a
  // pointer to a replaced object.
  const std::lock_guard<std::mutex> hold(mutex_);
  if (records_) return records_.get();
  std::int64_t id = 0;
  // An id of 0 counts as not found even when the answer is ok.
  if (!directory_.ClassId(name_, id).ok() || id == 0) return nullptr;
  records_ = std::make_unique<pg::ClassRecords>(pool_, id, records::SaveOutcome::LockNotHad);
  return records_.get();
}

std::unique_ptr<SchoolStore> DistrictSchoolStore(pg::Pool& pool, std::int64_t schoolId) {
  return std::make_unique<DistrictStore>(pool, schoolId);
}

bool DatabaseAnswers(pg::Pool& pool) {
  pg::Pool::Lease db = pool.Take();
  // A connection in the pool may have died since its last use, so a small query has to come back
  // before the answer is yes.
  return db && db->Exec("SELECT 1").ok();
}

}  // namespace class_server
