// The nightly prune of a class's history: at 03:00 local time each night
// the lines older than the days to keep are dropped (under the class's
// lock, the file rewritten whole). Stops when it goes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "front_ends/server/class_history.h"

namespace class_server {

class HistoryPruner {
 public:
  // `every` other than zero prunes at that interval instead (for tests);
  // `report` is told each prune that dropped lines or failed.
  HistoryPruner(const ClassHistory& history, int keepDays, std::chrono::milliseconds every,
                std::function<void(const std::string&)> report);
  ~HistoryPruner();
  HistoryPruner(const HistoryPruner&) = delete;
  HistoryPruner& operator=(const HistoryPruner&) = delete;

  // The next 03:00 local time after a moment.
  static std::time_t NextNight(std::time_t after);

 private:
  void Run();
  void PruneNow();

  const ClassHistory& history_;
  const int keepDays_;
  const std::chrono::milliseconds every_;
  const std::function<void(const std::string&)> report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace class_server
