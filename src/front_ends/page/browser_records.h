// The class's records as the page keeps them: in the browser's storage (or
// on the class server), a record a pupil. For the length of each look-up
// or save the machine's folder holds them as "studat.dat", which the page's
// script writes from its storage first and takes what changed from after,
// so the folder store's own lock, merge and replacement do the work.
#pragma once

#include <string>

#include "records/folder_records.h"

namespace web_page {

class BrowserRecords final : public records::ClassRecords {
 public:
  explicit BrowserRecords(const std::string& folder) : folder_(folder) {}

  records::LookUpOutcome LookUpPupil(const records::StudentRecord& names, records::StudentRecord& found) override;
  records::SaveResult SavePupils(const records::PupilSave* saves, std::size_t count,
                                 records::StudentRecord* saved) override;
  bool ReadClass(std::vector<std::uint8_t>& bytes) override;
  // Appended to the machine's "history.csv" under the records lock; the
  // page's script takes the lines into the browser's storage as it lets go.
  void AddToHistory(const char* line) override;

 private:
  records::FolderRecords folder_;
};

}  // namespace web_page
