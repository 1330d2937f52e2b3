// A class's records in the district's database, as the tool reads and
// erases them: every change one transaction, so no lock is taken.
#include <cstring>

#include "front_ends/school_tool/district.h"
#include "history/history_line.h"
#include "stores/postgres/pg_class_records.h"
#include "stores/postgres/pg_directory.h"

namespace school_tool {
namespace {

// Holds only a reference to the pool, so the District that owns it must outlive this object. Each
// call makes a short-lived pg::ClassRecords on that pool for the one class id.
class DistrictClass final : public ClassRecords {
 public:
  DistrictClass(pg::Pool& pool, std::int64_t classId, std::string name)
      : pool_(pool), classId_(classId), name_(std::move(name)) {}

  // No lock stands behind this: an id other than 0 counts as ready. An id still 0 after the lookup
  // makes callers that ask locked() first stop before they change anything.
  bool locked() const override { return classId_ != 0; }

  bool Read(std::vector<classroom::PupilRow>& rows) override {
    std::vector<std::uint8_t> bytes;
    pg::ClassRecords records(pool_, classId_);
    const bool read = static_cast<records::ClassRecords&>(records).ReadClass(bytes);
    // The rows are filled from whatever bytes came back, even when the read failed, so the caller
    // must look at the result before using them.
    rows = classroom::ClassRows(bytes);
    return read;
  }

  bool Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased,
             std::string& reason) override {
    int records = 0, lines = 0;
    const pg::StoreStatus status = pg::ClassRecords(pool_, classId_).ErasePupil(last, first, records, lines);
    if (status == pg::StoreStatus::Unreachable) return Unreachable(reason);
    if (status != pg::StoreStatus::Ok) {
      reason = "cannot erase the pupil in the district's database";
      return false;
    }
    // A count of 0 adds no line, so a pupil without records here leaves `erased` as it was, which
    // is how DeletePupil can tell that nothing was found.
    if (records > 0) erased.push_back("the record in class " + name_ + " of the district's database");
    if (lines > 0) erased.push_back(std::to_string(lines) + " lines of the history of class " + name_);
    return true;
  }

  bool RemoveFiles(bool& folderLeft, std::string&) override {
    folderLeft = false;  // the class's rows went with it
    return true;
  }

  std::vector<history::Line> HistoryOf(const std::string& last, const std::string& first) override {
    std::vector<history::Line> kept;
    std::vector<std::string> lines;
    pg::ClassRecords(pool_, classId_).HistoryOf(last, first, lines);
    // A line that does not parse is left out; the others keep their order.
    for (const std::string& text : lines)
      if (auto line = history::ParseLine(text)) kept.push_back(std::move(*line));
    return kept;
  }

  int PruneHistory(std::time_t before) override {
    int dropped = 0;
    // A count of 0 is a success with nothing to prune; a status other than Ok becomes -1, which
    // the prune command reports for that class.
    return pg::ClassRecords(pool_, classId_).PruneHistory(before, dropped) == pg::StoreStatus::Ok ? dropped : -1;
  }

 private:
  bool Unreachable(std::string& reason) {
    reason = "the district's database cannot be reached";
    return false;
  }

  pg::Pool& pool_;
  std::int64_t classId_;
  std::string name_;
};

}  // namespace

// The cast holds only after FindTheSchool has put a pg::Directory in the tool, so OpenStore must
// have run for a school. The id starts at 0, the value locked() answers false to.
std::unique_ptr<ClassRecords> OpenDistrictClass(Tool& tool, const std::string& className) {
  std::int64_t id = 0;
  auto* directory = static_cast<pg::Directory*>(tool.directory.get());
  directory->ClassId(className, id);
  return std::make_unique<DistrictClass>(tool.district->pool, id, className);
}

}  // namespace school_tool
