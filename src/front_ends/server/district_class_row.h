// A class's row in the district's database, found when first needed (a
// class opened while the database is away is found once it is back), and
// the class's records and history there.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "front_ends/server/history_store.h"
#include "stores/postgres/pg_class_records.h"
#include "stores/postgres/pg_directory.h"

namespace class_server {

class ClassRow {
 public:
  ClassRow(pg::Pool& pool, std::int64_t schoolId, std::string name);
  // Null while the class's row cannot be found.
  pg::ClassRecords* Records();
  const std::string& name() const { return name_; }

 private:
  pg::Pool& pool_;
  pg::Directory directory_;
  std::string name_;
  std::mutex mutex_;
  std::unique_ptr<pg::ClassRecords> records_;
};

// The class's history as the database keeps it: each line once, a post one
// transaction; LockNotHad while the database is away.
std::unique_ptr<HistoryStore> DistrictClassHistory(std::shared_ptr<ClassRow> row);

}  // namespace class_server
