/*
 * Hands saves from many threads to one writer thread, each caller blocking on a future until its
 * batch is written. Without that thread, the caller writes its own save directly.
 */
#include "front_ends/server/save_queue.h"

#include <vector>

namespace class_server {

namespace {

constexpr std::size_t kMostInOneWrite = 256;

}  // namespace

SaveQueue::SaveQueue(records::ClassRecords& records, bool inTurn) : records_(records) {
  if (inTurn) writer_ = std::thread([this] { Write(); });
}

SaveQueue::~SaveQueue() {
  {
    // Set under the lock, so that the writer cannot miss it between testing its condition and
    // going to sleep.
    std::lock_guard<std::mutex> guard(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

records::SaveOutcome SaveQueue::Save(const records::PupilSave& save) {
  if (!writer_.joinable()) return records_.SavePupils(&save, 1, nullptr).outcome;
  std::future<records::SaveOutcome> done;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    pending_.push_back(Pending{save, {}});
    // Taken before the lock is released, since the writer may then move the entry away.
    done = pending_.back().done.get_future();
  }
  wake_.notify_one();
  return done.get();
}

void SaveQueue::Write() {
  for (;;) {
    std::vector<Pending> batch;
    {
      std::unique_lock<std::mutex> guard(mutex_);
      wake_.wait(guard, [this] { return stopping_ || !pending_.empty(); });
      if (pending_.empty()) return;  // stopping, and nothing left to write
      // With 300 waiting, 256 go now and 44 in the next round. The lock is free during the write,
      // so new saves can queue.
      while (!pending_.empty() && batch.size() < kMostInOneWrite) {
        batch.push_back(std::move(pending_.front()));
        pending_.pop_front();
      }
    }
    std::vector<records::PupilSave> saves;
    saves.reserve(batch.size());
    for (const Pending& pending : batch) saves.push_back(pending.save);
    const records::SaveResult result = records_.SavePupils(saves.data(), saves.size(), nullptr);
    // The batch is written as one, so every save in it gets the same outcome.
    for (Pending& pending : batch) pending.done.set_value(result.outcome);
  }
}

}  // namespace class_server
