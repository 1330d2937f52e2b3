/*
 * Keeps token buckets as rows of the throttles table and leaves the arithmetic on time to the
 * database's own clock, so the servers' clocks do not matter. A row holds the tokens at its last
 * take; what was gained since is worked out when the row is read. A missing row stands for a full
 * bucket, which is why full ones can be deleted. When no connection or no result is to be had,
 * taking and peeking answer unreachable, not allowed, retry in one second.
 */
#include "stores/postgres/pg_throttle.h"

#include <cstdio>
#include <cstdlib>

namespace pg {
namespace {

// The bucket's tokens now: what it held, and what it gained since, up to
// the burst. One statement, the row locked by the upsert, so two servers
// taking at once take two tokens.
constexpr const char* kTake =
    "INSERT INTO throttles AS t (key, tokens, updated, expires) "
    "VALUES ($1, $2::float8 - 1, now(), now() + make_interval(secs => 1 / $3::float8)) "
    "ON CONFLICT (key) DO UPDATE SET "
    "tokens = CASE WHEN least($2::float8, t.tokens + greatest(0, extract(epoch FROM now() - t.updated)) * $3::float8)"
    " >= 1 THEN least($2::float8, t.tokens + greatest(0, extract(epoch FROM now() - t.updated)) * $3::float8) - 1"
    " ELSE t.tokens END, "
    "updated = CASE WHEN least($2::float8, t.tokens + greatest(0, extract(epoch FROM now() - t.updated)) * "
    "$3::float8) >= 1 THEN now() ELSE t.updated END "
    "RETURNING updated = now(), "
    "greatest(0, (1 - least($2::float8, tokens + greatest(0, extract(epoch FROM now() - updated)) * $3::float8)) "
    "/ $3::float8)";

// When the bucket is full again, set after the take.
constexpr const char* kExpiry =
    "UPDATE throttles SET expires = updated + make_interval(secs => ($2::float8 - tokens) / $3::float8) "
    "WHERE key = $1";

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

// The upsert both decides and takes. A refusal leaves tokens and updated as they were, so the
// returned "updated = now()" is true just when a token was taken. With 0.25 tokens and 0.5 a
// second, a refusal gives (1 - 0.25) / 0.5 = 1.5 seconds.
Token TakeToken(Pool& pool, const std::string& key, double burst, double perSecond) {
  Token token;
  Pool::Lease db = pool.Take();
  if (!db) return {false, false, 1.0};
  // A burst below 1 could never hold a whole token, and a rate of 0 would divide by zero in the
  // SQL, so both are raised first.
  const std::vector<Param> params = {Param::Text(key), Param::Text(Number(burst < 1 ? 1 : burst)),
                                     Param::Text(Number(perSecond > 0 ? perSecond : 1e-9))};
  Result taken = db->Exec(kTake, params);
  if (!taken.ok() || taken.rows() != 1) return {false, false, 1.0};
  token.allowed = taken.text(0, 0) == "t";
  token.retryAfter = token.allowed ? 0.0 : std::strtod(taken.text(0, 1).c_str(), nullptr);
  // With 3 of 5 tokens left at 0.5 a second, the row expires 4 seconds after the take.
  if (token.allowed) db->Exec(kExpiry, params);
  return token;
}

Token PeekToken(Pool& pool, const std::string& key, double burst, double perSecond) {
  Pool::Lease db = pool.Take();
  if (!db) return {false, false, 1.0};
  const double rate = perSecond > 0 ? perSecond : 1e-9;
  Result peeked = db->Exec(
      "SELECT least($2::float8, tokens + greatest(0, extract(epoch FROM now() - updated)) * $3::float8) "
      "FROM throttles WHERE key = $1",
      {Param::Text(key), Param::Text(Number(burst < 1 ? 1 : burst)), Param::Text(Number(rate))});
  if (!peeked.ok()) return {false, false, 1.0};
  if (peeked.rows() == 0) return {true, true, 0.0};
  const double tokens = std::strtod(peeked.text(0, 0).c_str(), nullptr);
  if (tokens >= 1) return {true, true, 0.0};
  return {true, false, (1 - tokens) / rate};
}

// Leaves updated alone, so the gain since the last take still counts. Without a row nothing is
// updated, as that bucket already counts as full.
void GiveBackToken(Pool& pool, const std::string& key, double burst) {
  Pool::Lease db = pool.Take();
  if (db)
    db->Exec("UPDATE throttles SET tokens = least($2::float8, tokens + 1) WHERE key = $1",
             {Param::Text(key), Param::Text(Number(burst < 1 ? 1 : burst))});
}

int ForgetFullBuckets(Pool& pool) {
  Pool::Lease db = pool.Take();
  if (!db) return -1;
  Result gone = db->Exec("DELETE FROM throttles WHERE expires < now()");
  return gone.ok() ? gone.affected() : -1;
}

}  // namespace pg
