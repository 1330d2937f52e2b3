/*
 * Adapts the server's counting of guesses and tokens to buckets in the database, named by a prefix
 * and the caller's key. DistrictCounting returns two factories, and what they make holds a
 * reference to the pool, so the pool must outlive them. The time a caller passes in is ignored:
 * waits come from the retryAfter of the database call, in seconds, and are turned here into units
 * or milliseconds.
 */
#include "front_ends/server/district_counts.h"

#include <algorithm>
#include <cmath>

#include "stores/postgres/pg_throttle.h"

namespace class_server {
namespace {

constexpr int kGuessBurst = 5;
constexpr int kGuessUnits = 2;  // units a token comes back in

// Rounds up and gives at least 1: with a unit of 1000 ms, 1.2 seconds become 2 units and 0 seconds
// become 1.
int Units(double seconds, std::chrono::milliseconds unit) {
  const double units = std::ceil(seconds * 1000.0 / static_cast<double>(unit.count()));
  return units < 1 ? 1 : static_cast<int>(units);
}

class DatabaseGuesses final : public GuessCounts {
 public:
  DatabaseGuesses(pg::Pool& pool, std::string what, std::chrono::milliseconds unit)
      : pool_(pool), what_(std::move(what) + ":"), unit_(unit) {}

  int WaitLeft(const std::string& key, CountTime) override {
    const pg::Token token = pg::PeekToken(pool_, what_ + key, kGuessBurst, PerSecond());
    // An unreachable database is a wait of at least one unit, whatever allowed says.
    return token.reachable && token.allowed ? 0 : Units(token.retryAfter, unit_);
  }

  int Failed(const std::string& key, CountTime) override {
    const pg::Token token = pg::TakeToken(pool_, what_ + key, kGuessBurst, PerSecond());
    // A failure that still got its token answers 1, because Units lifts 0 to 1.
    return Units(token.allowed ? 0 : token.retryAfter, unit_);
  }

  void Succeeded(const std::string&) override {}

 private:
  // Tokens a second: a unit of 1000 ms gives 1000 / 2000 = 0.5.
  double PerSecond() const { return 1000.0 / static_cast<double>(kGuessUnits * unit_.count()); }

  pg::Pool& pool_;
  std::string what_;
  std::chrono::milliseconds unit_;
};

class DatabaseTokens final : public TokenCounts {
 public:
  DatabaseTokens(pg::Pool& pool, std::string what, int burst, std::chrono::milliseconds interval)
      : pool_(pool), what_(std::move(what) + ":"), burst_(burst), interval_(interval) {}

  bool Take(const std::string& key, CountTime, long* waitMs) override {
    const pg::Token token = pg::TakeToken(pool_, what_ + key, burst_, 1000.0 / static_cast<double>(interval_.count()));
    // waitMs is written only on a refusal: 0.25 seconds become 250.
    if (token.allowed) return true;
    *waitMs = std::max(1L, static_cast<long>(std::ceil(token.retryAfter * 1000.0)));
    return false;
  }

  void GiveBack(const std::string& key) override { pg::GiveBackToken(pool_, what_ + key, burst_); }

 private:
  pg::Pool& pool_;
  std::string what_;
  int burst_;
  std::chrono::milliseconds interval_;
};

}  // namespace

Counting DistrictCounting(pg::Pool& pool) {
  return {[&pool](const std::string& what, std::chrono::milliseconds unit) {
            return std::make_unique<DatabaseGuesses>(pool, what, unit);
          },
          [&pool](const std::string& what, int burst, std::chrono::milliseconds interval) {
            return std::make_unique<DatabaseTokens>(pool, what, burst, interval);
          }};
}

}  // namespace class_server
