#include "front_ends/server/district_store.h"

#include <mutex>

#include "stores/postgres/pg_class_records.h"
#include "stores/postgres/pg_directory.h"

namespace class_server {
namespace {

// A class's records, its row looked up at the first call that reaches the
// database (a class opened while the database is away waits for it).
class DistrictClassRecords final : public records::ClassRecords {
 public:
  DistrictClassRecords(pg::Pool& pool, std::int64_t schoolId, std::string name)
      : pool_(pool), directory_(pool, schoolId), name_(std::move(name)) {}

  records::LookUpOutcome LookUpPupil(const records::StudentRecord& names, records::StudentRecord& found) override {
    pg::ClassRecords* records = Records();
    return records ? records->LookUpPupil(names, found) : records::LookUpOutcome::Unreadable;
  }
  records::SaveResult SavePupils(const records::PupilSave* saves, std::size_t count,
                                 records::StudentRecord* saved) override {
    pg::ClassRecords* records = Records();
    if (records) return records->SavePupils(saves, count, saved);
    records::SaveResult away;
    away.outcome = records::SaveOutcome::LockNotHad;
    return away;
  }
  bool ReadClass(std::vector<std::uint8_t>& bytes) override {
    pg::ClassRecords* records = Records();
    return records && static_cast<records::ClassRecords*>(records)->ReadClass(bytes);
  }
  void AddToHistory(const char* line) override {
    if (pg::ClassRecords* records = Records()) records->AddToHistory(line);
  }

  // Null while the class's row cannot be found.
  pg::ClassRecords* Records() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (records_) return records_.get();
    std::int64_t id = 0;
    if (!directory_.ClassId(name_, id).ok() || id == 0) return nullptr;
    records_ = std::make_unique<pg::ClassRecords>(pool_, id, records::SaveOutcome::LockNotHad);
    return records_.get();
  }

 private:
  pg::Pool& pool_;
  pg::Directory directory_;
  std::string name_;
  std::mutex mutex_;
  std::unique_ptr<pg::ClassRecords> records_;
};

class DistrictStore final : public SchoolStore {
 public:
  DistrictStore(pg::Pool& pool, std::int64_t schoolId) : pool_(pool), schoolId_(schoolId) {}

  std::unique_ptr<records::ClassRecords> OpenRecords(const school::ClassEntry& entry) override {
    return std::make_unique<DistrictClassRecords>(pool_, schoolId_, entry.name);
  }

  bool SavesInTurn() const override { return false; }

  std::vector<history::Line> PupilHistory(const school::ClassEntry& entry, const std::string& last,
                                          const std::string& first) override {
    std::vector<history::Line> kept;
    std::vector<std::string> lines;
    DistrictClassRecords records(pool_, schoolId_, entry.name);
    if (pg::ClassRecords* found = records.Records()) found->HistoryOf(last, first, lines);
    for (const std::string& text : lines)
      if (auto line = history::ParseLine(text)) kept.push_back(std::move(*line));
    return kept;
  }

  Erasure ErasePupil(const school::ClassEntry& entry, const std::string& last, const std::string& first,
                     std::vector<std::string>& erased, std::string& reason) override {
    DistrictClassRecords records(pool_, schoolId_, entry.name);
    pg::ClassRecords* found = records.Records();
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
  pg::Pool& pool_;
  std::int64_t schoolId_;
};

}  // namespace

std::unique_ptr<SchoolStore> DistrictSchoolStore(pg::Pool& pool, std::int64_t schoolId) {
  return std::make_unique<DistrictStore>(pool, schoolId);
}

bool DatabaseAnswers(pg::Pool& pool) {
  pg::Pool::Lease db = pool.Take();
  return db && db->Exec("SELECT 1").ok();
}

}  // namespace class_server
