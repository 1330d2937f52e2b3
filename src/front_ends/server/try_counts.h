// The counts behind the waits after wrong guesses and the limits on new
// pupils, wherever they are kept: in this process for a school's one
// server (GuessThrottle, RateBuckets), or in the district's database, so
// that every server counts alike and a server restarted forgets nothing.
// A key names what is counted for whom ("10.0.0.7", "5b/JON/SMITH").
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace class_server {

using CountTime = std::chrono::steady_clock::time_point;

// The wait after wrong guesses, in units (a second, shorter in tests).
class GuessCounts {
 public:
  virtual ~GuessCounts() = default;
  // The units the key must still wait; 0 when it may try.
  virtual int WaitLeft(const std::string& key, CountTime now) = 0;
  // A wrong guess: the units it must now wait.
  virtual int Failed(const std::string& key, CountTime now) = 0;
  virtual void Succeeded(const std::string& key) = 0;
};

// So many tries at once, then one every interval.
class TokenCounts {
 public:
  virtual ~TokenCounts() = default;
  // Takes a token; false, with the milliseconds until the next one, when there is none.
  virtual bool Take(const std::string& key, CountTime now, long* waitMs) = 0;
  // Gives back a token taken (a try that did not count).
  virtual void GiveBack(const std::string& key) = 0;
};

// Makes the counts of one kind ("what": "passphrase-address", "pin", …):
// the store of a school's server or of a district's.
struct Counting {
  std::function<std::unique_ptr<GuessCounts>(const std::string& what, std::chrono::milliseconds unit)> guesses;
  std::function<std::unique_ptr<TokenCounts>(const std::string& what, int burst, std::chrono::milliseconds interval)>
      tokens;
};

// The counts in this process's memory.
Counting InProcessCounting();

}  // namespace class_server
