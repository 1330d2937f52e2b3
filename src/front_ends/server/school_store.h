// Where a school's classes keep their records: each class's own folder in
// the school folder (which the classroom's desktop tutors may share), or
// the district's database. The routes reach a class only through this and
// the records interface, so that one set of them serves both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "front_ends/server/history_store.h"
#include "records/class_records.h"
#include "school/directory.h"

namespace class_server {

enum class Erasure { Done, Busy, Failed };

class SchoolStore {
 public:
  virtual ~SchoolStore() = default;
  // The class's records, opened once and kept by the server.
  virtual std::unique_ptr<records::ClassRecords> OpenRecords(const school::ClassEntry& entry) = 0;
  // A folder's saves wait for its one writer, which merges those waiting in
  // one locked replace; a database's go at once, each its own transaction.
  virtual bool SavesInTurn() const = 0;
  // The class's history, opened once and kept by the server.
  virtual std::unique_ptr<HistoryStore> OpenHistory(const school::ClassEntry& entry) = 0;
  // The school folder the term's start is kept in; empty when there is none.
  virtual std::string TermFolder() const = 0;
  // Every copy of the pupil's record and history erased; a line in `erased`
  // for each. Busy: nothing erased, try again.
  virtual Erasure ErasePupil(const school::ClassEntry& entry, const std::string& last, const std::string& first,
                             std::vector<std::string>& erased, std::string& reason) = 0;
  // False while the store cannot be reached (a database away).
  virtual bool Reachable() = 0;
  // A directory that cannot be read now will be again soon (a database
  // that went away and is reconnected): 503 with Retry-After, not 500.
  virtual bool AwayForAWhile() const = 0;
};

// A school folder's classes, DIR/CLASS each.
std::unique_ptr<SchoolStore> FolderSchoolStore(const std::string& schoolFolder);

}  // namespace class_server
