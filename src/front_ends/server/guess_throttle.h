// The growing wait after wrong guesses, per address: one unit (a second)
// more for each failure in a row, thirty at most, before the address may
// try again. A try within the wait is turned away at once without being
// looked at, so that no answer is held back and no thread is tied up by
// someone guessing.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "front_ends/server/try_counts.h"

namespace class_server {

class GuessThrottle final : public GuessCounts {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit GuessThrottle(std::chrono::milliseconds unit) : unit_(unit) {}

  // The units the address must still wait; 0 when it may try.
  int WaitLeft(const std::string& address, TimePoint now) override;
  // A wrong guess: the units it must now wait.
  int Failed(const std::string& address, TimePoint now) override;
  void Succeeded(const std::string& address) override;

 private:
  struct Failures {
    int inARow = 0;
    TimePoint notBefore;
  };
  void Forget(TimePoint now);

  const std::chrono::milliseconds unit_;
  std::mutex mutex_;
  std::map<std::string, Failures> failures_;
};

}  // namespace class_server
