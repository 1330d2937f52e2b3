/*
 * Keeps one class's history in the database by way of the records its row finds. Add, Prune and
 * Read ask the row again at each call, so a store made while the database was away starts to work
 * once the class is found. Until then Add and Prune answer LockNotHad and Read gives an unopened
 * result.
 */
#include <map>
#include <utility>

#include "front_ends/server/district_class_row.h"

namespace class_server {
namespace {

HistoryOutcome Outcome(pg::StoreStatus status) {
  if (status == pg::StoreStatus::Ok) return HistoryOutcome::Kept;
  return status == pg::StoreStatus::Unreachable ? HistoryOutcome::LockNotHad : HistoryOutcome::Failed;
}

class DatabaseHistory final : public HistoryStore {
 public:
  explicit DatabaseHistory(std::shared_ptr<ClassRow> row) : row_(std::move(row)) {}

  HistoryOutcome Add(const std::vector<history::Line>& lines, int& added) const override {
    added = 0;
    pg::ClassRecords* records = row_->Records();
    if (!records) return HistoryOutcome::LockNotHad;
    // Grouped by last and first name, because AppendHistory takes the lines of one pupil; these
    // keep the order they came in.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> byPupil;
    for (const history::Line& line : lines) byPupil[{line.last, line.first}].push_back(history::FormatLine(line));
    for (const auto& [pupil, texts] : byPupil) {
      int more = 0;
      const pg::StoreStatus status = records->AppendHistory(pupil.first, pupil.second, texts, more);
      // The first pupil that fails ends the loop, and added then counts the pupils before.
      if (status != pg::StoreStatus::Ok) return Outcome(status);
      added += more;
    }
    return HistoryOutcome::Kept;
  }

  HistoryOutcome Prune(std::time_t before, int& dropped) const override {
    dropped = 0;
    pg::ClassRecords* records = row_->Records();
    return records ? Outcome(records->PruneHistory(before, dropped)) : HistoryOutcome::LockNotHad;
  }

  // What cannot be read now reads as no history, as a folder's missing file does.
  std::shared_ptr<const history::ReadResult> Read(std::time_t now) const override {
    auto read = std::make_shared<history::ReadResult>();
    std::vector<std::string> texts;
    pg::ClassRecords* records = row_->Records();
    if (!records || records->ReadHistory(texts) != pg::StoreStatus::Ok) return read;
    // Set only after a successful read, which tells an empty history from one that could not be
    // read.
    read->opened = true;
    for (const std::string& text : texts) {
      std::optional<history::Line> line = history::ParseLine(text);
      if (!line) {
        ++read->unreadable;
        continue;
      }
      if (history::ParseTime(line->time).value_or(0) > now + 86400) ++read->aheadOfClock;
      read->lines.push_back(std::move(*line));
    }
    return read;
  }

  std::string Where() const override { return "class " + row_->name() + " in the district's database"; }

 private:
  std::shared_ptr<ClassRow> row_;
};

}  // namespace

std::unique_ptr<HistoryStore> DistrictClassHistory(std::shared_ptr<ClassRow> row) {
  return std::make_unique<DatabaseHistory>(std::move(row));
}

}  // namespace class_server
