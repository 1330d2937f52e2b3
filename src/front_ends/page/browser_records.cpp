#include "front_ends/page/browser_records.h"

#include "front_ends/page/page_bridge.h"
#include "front_ends/page/page_record_tools.h"

namespace web_page {

namespace {

// The page's storage in the machine's folder for as long as this lives,
// for the pupil named (none: no pupil in particular).
class StorageInFolder {
 public:
  explicit StorageInFolder(const records::StudentRecord* names) {
    const bool named = names && names->lastName[0] != '\0' && names->firstName[0] != '\0';
    RecordsLockTaken(named ? PupilKeyText(*names).c_str() : "");
  }
  ~StorageInFolder() { RecordsLockReleasing(); }
  StorageInFolder(const StorageInFolder&) = delete;
  StorageInFolder& operator=(const StorageInFolder&) = delete;
};

}  // namespace

records::LookUpOutcome BrowserRecords::LookUpPupil(const records::StudentRecord& names, records::StudentRecord& found) {
  const StorageInFolder storage(&names);
  return folder_.LookUpPupil(names, found);
}

// The tutor saves its one pupil at a time.
records::SaveResult BrowserRecords::SavePupils(const records::PupilSave* saves, std::size_t count,
                                               records::StudentRecord* saved) {
  const StorageInFolder storage(count > 0 ? &saves[0].record : nullptr);
  return folder_.SavePupils(saves, count, saved);
}

void BrowserRecords::AddToHistory(const char* line) {
  const StorageInFolder storage(nullptr);
  folder_.AddToHistory(line);
}

bool BrowserRecords::ReadClass(std::vector<std::uint8_t>& bytes) {
  const StorageInFolder storage(nullptr);
  return folder_.ReadClass(bytes);
}

}  // namespace web_page
