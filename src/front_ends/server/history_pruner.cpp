/*
 * Runs a thread that sleeps until three at night, or for a fixed time when every_ is above zero,
 * and then drops the history lines older than keepDays_. PruneNow works out the limit once and has
 * histories_ call PruneOne for its stores, which reports what happened. The destructor sets
 * stopping_ under the mutex, wakes the thread and joins it.
 */
#include "front_ends/server/history_pruner.h"

#include <ctime>

namespace class_server {

HistoryPruner::HistoryPruner(EachHistory histories, int keepDays, std::chrono::milliseconds every,
                             std::function<void(const std::string&)> report)
    : histories_(std::move(histories)), keepDays_(keepDays), every_(every), report_(std::move(report)) {
  // Started in the body, when all the members Run uses are built.
  thread_ = std::thread([this] { Run(); });
}

HistoryPruner::HistoryPruner(const HistoryStore& history, int keepDays, std::chrono::milliseconds every,
                             std::function<void(const std::string&)> report)
    : HistoryPruner([&history](const auto& each) { each(history); }, keepDays, every, std::move(report)) {}

HistoryPruner::~HistoryPruner() {
  {
    // Without the lock the flag could change between Run's check and its sleep, and the wake-up
    // would be lost.
    const std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::time_t HistoryPruner::NextNight(std::time_t after) {
  const auto threeOClock = [after](int days) {
    std::tm local{};
    ::localtime_r(&after, &local);
    // mktime carries an overflow on: the 32nd of January becomes the 1st of February.
    local.tm_mday += days;
    local.tm_hour = 3;
    local.tm_min = local.tm_sec = 0;
    // Lets mktime find out whether summer time holds on that day, so the hour stays three by the
    // local clock.
    local.tm_isdst = -1;
    return std::mktime(&local);
  };
  const std::time_t tonight = threeOClock(0);
  // At 01:00 this gives three o'clock today; at exactly 03:00 it gives tomorrow's, so a prune does
  // not repeat at once.
  return tonight > after ? tonight : threeOClock(1);
}

void HistoryPruner::PruneNow() {
  const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(keepDays_) * 86400;
  histories_([this, before](const HistoryStore& history) { PruneOne(history, before); });
}

void HistoryPruner::PruneOne(const HistoryStore& history, std::time_t before) {
  int dropped = 0;
  switch (history.Prune(before, dropped)) {
    case HistoryOutcome::Kept:
      if (dropped > 0 && report_)
        report_("dropped " + std::to_string(dropped) + " lines of the history older than " + std::to_string(keepDays_) +
                " days (" + history.Where() + ")");
      return;
    case HistoryOutcome::LockNotHad:
      if (report_) report_("the history was not pruned: the class file stayed busy (" + history.Where() + ")");
      return;
    case HistoryOutcome::Failed:
      if (report_) report_("the history could not be pruned: " + history.Where() + " could not be rewritten");
      return;
  }
}

void HistoryPruner::Run() {
  std::unique_lock<std::mutex> hold(mutex_);
  while (!stopping_) {
    const auto next = every_.count() > 0 ? std::chrono::system_clock::now() + every_
                                         : std::chrono::system_clock::from_time_t(NextNight(std::time(nullptr)));
    // True means stopping; running out of time gives false and leads on to the prune.
    if (wake_.wait_until(hold, next, [this] { return stopping_; })) return;
    // Let go while pruning, so the destructor can set stopping_ meanwhile; the loop sees it
    // afterwards.
    hold.unlock();
    PruneNow();
    hold.lock();
  }
}

}  // namespace class_server
