// One school's classes in the district's database, as the school's routes
// reach them: each class's records a pg::ClassRecords, found by the class's
// row when first used; erasing and a pupil's history each one transaction.
#pragma once

#include <cstdint>
#include <memory>

#include "front_ends/server/school_store.h"
#include "stores/postgres/pg_pool.h"

namespace class_server {

std::unique_ptr<SchoolStore> DistrictSchoolStore(pg::Pool& pool, std::int64_t schoolId);

// Whether the database answers now.
bool DatabaseAnswers(pg::Pool& pool);

}  // namespace class_server
