// So many tries at once and then one every interval, per key (an address,
// a name): a bucket of `burst` tokens a key, one given back each interval.
// Keys whose bucket is full again are forgotten once many are remembered.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "front_ends/server/try_counts.h"

namespace class_server {

class RateBuckets final : public TokenCounts {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  RateBuckets(int burst, std::chrono::milliseconds interval) : burst_(burst), interval_(interval) {}

  // Takes a token; false, with the milliseconds until the next one, when there is none.
  bool Take(const std::string& key, TimePoint now, long* waitMs) override;
  // Gives back a token taken (a try that did not count).
  void GiveBack(const std::string& key) override;

 private:
  struct Bucket {
    int tokens;
    TimePoint counted;  // tokens were right at this time
  };
  void Refill(Bucket& bucket, TimePoint now) const;
  void Forget(TimePoint now);

  const int burst_;
  const std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace class_server
