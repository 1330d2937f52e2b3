// The district's waits, kept in its database (pg::TakeToken) so that every
// server counts alike and a server restarted forgets nothing. A wrong
// guess takes a token from its key's bucket: five at once, then one every
// two units; while the bucket is empty the key waits. A right guess takes
// nothing, and the bucket fills again by itself. When the database cannot
// be asked, the try waits a unit: no guess goes uncounted.
#pragma once

#include "front_ends/server/try_counts.h"
#include "stores/postgres/pg_pool.h"

namespace class_server {

Counting DistrictCounting(pg::Pool& pool);

}  // namespace class_server
