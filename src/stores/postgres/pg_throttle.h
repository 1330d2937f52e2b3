// The waits every server of the district counts alike: a token bucket a
// key (what is counted, for whom: "passphrase:10.0.0.7") kept in the
// database, so that wrong codes and passphrases spread over several servers
// are throttled as one and a server restarted forgets nothing. A row
// expires once its bucket would be full again.
#pragma once

#include <string>

#include "stores/postgres/pg_pool.h"

namespace pg {

struct Token {
  bool reachable = true;    // false: the database could not be asked
  bool allowed = false;     // a token was taken
  double retryAfter = 0.0;  // seconds until one is there, when not allowed
};

// Takes one token from the key's bucket, which holds up to `burst` (at
// least 1) and gains `perSecond` (above 0) a second.
Token TakeToken(Pool& pool, const std::string& key, double burst, double perSecond);

// Whether the key's bucket has a token now, taking none.
Token PeekToken(Pool& pool, const std::string& key, double burst, double perSecond);

// Gives a token taken back (a try that did not count), up to the burst.
void GiveBackToken(Pool& pool, const std::string& key, double burst);

// Forgets the buckets that are full again; the number forgotten, or -1.
int ForgetFullBuckets(Pool& pool);

}  // namespace pg
