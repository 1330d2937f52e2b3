// The nightly prune of the classes' histories: at 03:00 local time each
// night the lines older than the days to keep are dropped from each (for a
// class's file, under its lock, rewritten whole). Stops when it goes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "front_ends/server/history_store.h"

namespace class_server {

// Hands each history to prune to `each`, one after another.
using EachHistory = std::function<void(const std::function<void(const HistoryStore&)>& each)>;

class HistoryPruner {
 public:
  // `every` other than zero prunes at that interval instead (for tests);
  // `report` is told each prune that dropped lines or failed.
  HistoryPruner(EachHistory histories, int keepDays, std::chrono::milliseconds every,
                std::function<void(const std::string&)> report);
  HistoryPruner(const HistoryStore& history, int keepDays, std::chrono::milliseconds every,
                std::function<void(const std::string&)> report);
  ~HistoryPruner();
  HistoryPruner(const HistoryPruner&) = delete;
  HistoryPruner& operator=(const HistoryPruner&) = delete;

  // The next 03:00 local time after a moment.
  static std::time_t NextNight(std::time_t after);

 private:
  void Run();
  void PruneNow();
  void PruneOne(const HistoryStore& history, std::time_t before);

  const EachHistory histories_;
  const int keepDays_;
  const std::chrono::milliseconds every_;
  const std::function<void(const std::string&)> report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace class_server
