#include "front_ends/server/class_history.h"

#include <utility>

#include "formats/student_records.h"
#include "platform/host_files.h"

namespace class_server {

ClassHistory::ClassHistory(std::string folder, int lockWaitMs)
    : folder_(folder.empty() ? "." : std::move(folder)), lockWaitMs_(lockWaitMs) {}

std::string ClassHistory::Path() const { return folder_ + "/" + history::kFileName; }

HistoryOutcome ClassHistory::Add(const std::vector<history::Line>& lines, int& added) const {
  added = 0;
  const platform::HostLock lock =
      platform::LockHostFile(platform::HostNameIn(folder_, records::kLockFileName), lockWaitMs_);
  if (!lock) return HistoryOutcome::LockNotHad;
  added = history::AppendNewLines(Path(), lines);
  return added < 0 ? HistoryOutcome::Failed : HistoryOutcome::Kept;
}

HistoryOutcome ClassHistory::Prune(std::time_t before, int& dropped) const {
  dropped = 0;
  const platform::HostLock lock =
      platform::LockHostFile(platform::HostNameIn(folder_, records::kLockFileName), lockWaitMs_);
  if (!lock) return HistoryOutcome::LockNotHad;
  dropped = history::RewriteLines(Path(), [before](const history::Line& line) {
    const auto when = history::ParseTime(line.time);
    return !when || *when >= before;
  });
  return dropped < 0 ? HistoryOutcome::Failed : HistoryOutcome::Kept;
}

history::ReadResult ClassHistory::Read(std::time_t now) const { return history::ReadLines(Path(), now); }

}  // namespace class_server
