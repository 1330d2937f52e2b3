// The pupils' saves, taken in turn by one writer: every save waiting when
// the writer is free goes into the same locked read-merge-replace of
// the class's records, so that thirty pupils saving at once cost one sync, not
// thirty. A save is answered once it is on disk. A store that takes saves
// at once on its own (a database's transactions) is given them in turn by
// the thread that brings each (not in turn).
#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "records/class_records.h"

namespace class_server {

class SaveQueue {
 public:
  explicit SaveQueue(records::ClassRecords& records, bool inTurn = true);
  ~SaveQueue();  // saves already handed in are written first
  SaveQueue(const SaveQueue&) = delete;
  SaveQueue& operator=(const SaveQueue&) = delete;

  // Waits until the save is on disk, or has failed.
  records::SaveOutcome Save(const records::PupilSave& save);

 private:
  struct Pending {
    records::PupilSave save;
    std::promise<records::SaveOutcome> done;
  };
  void Write();

  records::ClassRecords& records_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> pending_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace class_server
