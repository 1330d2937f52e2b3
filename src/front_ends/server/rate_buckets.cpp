/*
 * Keeps a token bucket per key and brings it up to date only when it is looked at, so no timer
 * runs. Take first drops full buckets if many are remembered, then refills the key's own and
 * spends a token. Both public methods lock; Refill and Forget rely on their caller holding the
 * lock.
 */
#include "front_ends/server/rate_buckets.h"

#include <algorithm>

#include "front_ends/server/guess_throttle.h"

namespace class_server {

namespace {

constexpr std::size_t kMostKeysRemembered = 4096;

}  // namespace

void RateBuckets::Refill(Bucket& bucket, TimePoint now) const {
  if (bucket.tokens >= burst_) {
    bucket.counted = now;
    return;
  }
  const auto intervals = (now - bucket.counted) / interval_;
  if (intervals <= 0) return;
  const auto refilled = bucket.tokens + intervals;
  bucket.tokens = refilled >= burst_ ? burst_ : static_cast<int>(refilled);
  // Moves on by whole intervals only, so the started one still counts. With an interval of 1000 ms
  // and 2500 ms passed, two tokens are added and 500 ms stay credited.
  bucket.counted = bucket.tokens >= burst_ ? now : bucket.counted + intervals * interval_;
}

void RateBuckets::Forget(TimePoint now) {
  if (buckets_.size() < kMostKeysRemembered) return;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    Refill(it->second, now);
    // Dropping a full bucket loses nothing, because an unknown key starts full.
    it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
  }
}

bool RateBuckets::Take(const std::string& key, TimePoint now, long* waitMs) {
  std::lock_guard<std::mutex> guard(mutex_);
  Forget(now);
  Bucket& bucket = buckets_.emplace(key, Bucket{burst_, now}).first->second;
  Refill(bucket, now);
  if (bucket.tokens > 0) {
    --bucket.tokens;
    return true;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(bucket.counted + interval_ - now);
  *waitMs = std::max(1L, static_cast<long>(left.count()));
  return false;
}

void RateBuckets::GiveBack(const std::string& key) {
  std::lock_guard<std::mutex> guard(mutex_);
  const auto found = buckets_.find(key);
  if (found != buckets_.end() && found->second.tokens < burst_) ++found->second.tokens;
}

}  // namespace class_server

namespace class_server {

Counting InProcessCounting() {
  return {[](const std::string&, std::chrono::milliseconds unit) { return std::make_unique<GuessThrottle>(unit); },
          [](const std::string&, int burst, std::chrono::milliseconds interval) {
            return std::make_unique<RateBuckets>(burst, interval);
          }};
}

}  // namespace class_server
