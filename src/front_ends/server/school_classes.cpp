/*
 * Keeps a school's classes in plain folders and opens each class once for the whole server.
 * Records, history and erasure all work on the same path, the school folder, a slash and the
 * class's name. OpenClass builds a class on first use and leaves it in the server's map, so later
 * requests share one save queue, one limit on new pupils and one history. The walk over all
 * histories goes through the same map and so meets the same objects the requests use.
 */
#include <cstdio>

#include "front_ends/classroom/class_folder.h"
#include "front_ends/server/class_history.h"
#include "front_ends/server/school_server.h"
#include "records/folder_records.h"
#include "school/names.h"

namespace class_server {

namespace {

class FolderStore final : public SchoolStore {
 public:
  explicit FolderStore(std::string folder) : folder_(std::move(folder)) {}

  std::unique_ptr<records::ClassRecords> OpenRecords(const school::ClassEntry& entry) override {
    records::FolderOptions options;
    // A damaged class file kept aside is news for the school: it goes to the log.
    options.report = [](const std::string& line) { std::fprintf(stderr, "calcuvane-server: %s\n", line.c_str()); };
    return std::make_unique<records::FolderRecords>(folder_ + "/" + entry.name, std::move(options));
  }

  bool SavesInTurn() const override { return true; }

  std::unique_ptr<HistoryStore> OpenHistory(const school::ClassEntry& entry) override {
    return std::make_unique<ClassHistory>(folder_ + "/" + entry.name, records::FolderOptions().lockWaitMs);
  }

  std::string TermFolder() const override { return folder_; }

  Erasure ErasePupil(const school::ClassEntry& entry, const std::string& last, const std::string& first,
                     std::vector<std::string>& erased, std::string& reason) override {
    classroom::ClassFolder folder(folder_ + "/" + entry.name, true);
    // The lock is tested before Erase is called, so Busy means nothing was touched.
    if (!folder.locked()) return Erasure::Busy;
    return folder.Erase(last, first, erased, reason) ? Erasure::Done : Erasure::Failed;
  }

  bool Reachable() override { return true; }
  bool AwayForAWhile() const override { return false; }

 private:
  std::string folder_;
};

}  // namespace

std::unique_ptr<SchoolStore> FolderSchoolStore(const std::string& schoolFolder) {
  return std::make_unique<FolderStore>(schoolFolder);
}

// Members are built in the order the struct declares them: `records` refers into `kept` and
// `saves` uses `records`, so `kept` must stay declared first and the store must not be null.
SchoolClass::SchoolClass(std::unique_ptr<records::ClassRecords> store, bool inTurn, const SchoolLimits& limits,
                         const Counting& counting, const std::string& what, std::unique_ptr<HistoryStore> classHistory)
    : kept(std::move(store)),
      records(*kept),
      saves(records, inTurn),
      newPupils(limits.newPupilsPerHour, limits.mostPupils, counting, what),
      history(std::move(classHistory)) {}

SchoolClass& OpenClass(SchoolServer& server, const school::ClassEntry& entry) {
  // Held through lookup and opening, so two first requests cannot open one class twice. The
  // reference outlives the lock because the map holds pointers, which adding other classes does
  // not move.
  const std::lock_guard<std::mutex> hold(server.opening);
  // "5B" and "5b" share one place. In a district with scope "s12:" the limit on new pupils is
  // counted under "new-pupils:s12:5b".
  const std::string key = school::LowerAscii(entry.name);
  std::unique_ptr<SchoolClass>& place = server.classes[key];
  if (!place)
    place = std::make_unique<SchoolClass>(server.store->OpenRecords(entry), server.store->SavesInTurn(), server.limits,
                                          server.counting, "new-pupils:" + server.scope + key,
                                          server.store->OpenHistory(entry));
  return *place;
}

void EachClassHistory(SchoolServer& server, const std::function<void(const HistoryStore&)>& each) {
  std::vector<school::ClassEntry> classes;
  // A directory that cannot be read now is pruned the next night.
  if (!server.directory->Classes(classes).ok()) return;
  for (const school::ClassEntry& entry : classes) each(*OpenClass(server, entry).history);
}

}  // namespace class_server
