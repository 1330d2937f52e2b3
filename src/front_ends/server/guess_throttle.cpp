/*
 * Remembers in memory, for an address, its wrong guesses in a row and the moment its wait ends.
 * Failed lengthens the wait, WaitLeft reads it and Succeeded wipes it, all under one mutex.
 */
#include "front_ends/server/guess_throttle.h"

#include <algorithm>

namespace class_server {

namespace {

constexpr int kMostWaitUnits = 30;
constexpr std::size_t kMostAddressesRemembered = 4096;

}  // namespace

int GuessThrottle::WaitLeft(const std::string& address, TimePoint now) {
  std::lock_guard<std::mutex> guard(mutex_);
  const auto known = failures_.find(address);
  if (known == failures_.end() || now >= known->second.notBefore) return 0;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(known->second.notBefore - now);
  // Rounded up: with a unit of 1000 ms, 1500 ms left give 2499 / 1000 = 2.
  return static_cast<int>((left.count() + unit_.count() - 1) / unit_.count());
}

// Addresses whose wait is long over are forgotten once many are remembered.
void GuessThrottle::Forget(TimePoint now) {
  // Failed calls this with mutex_ already held, so it must not lock again.
  if (failures_.size() < kMostAddressesRemembered) return;
  for (auto it = failures_.begin(); it != failures_.end();) {
    it = it->second.notBefore + kMostWaitUnits * unit_ < now ? failures_.erase(it) : std::next(it);
  }
}

int GuessThrottle::Failed(const std::string& address, TimePoint now) {
  std::lock_guard<std::mutex> guard(mutex_);
  Forget(now);
  Failures& failures = failures_[address];
  // The third failure in a row waits 3 units; from the thirtieth on it stays at 30.
  failures.inARow = std::min(failures.inARow + 1, kMostWaitUnits);
  failures.notBefore = now + failures.inARow * unit_;
  return failures.inARow;
}

void GuessThrottle::Succeeded(const std::string& address) {
  std::lock_guard<std::mutex> guard(mutex_);
  failures_.erase(address);
}

}  // namespace class_server
