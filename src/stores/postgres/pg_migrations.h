// The database's schema as numbered migrations, kept as files beside this
// one and built into the programs. Each is applied once, in one
// transaction, under an advisory lock, and recorded in schema_migrations
// with the oldest program version that still works with it, so that a
// rolling upgrade never stops the servers still running the old version.
#pragma once

#include <span>
#include <string>

#include "stores/postgres/pg_connection.h"

namespace pg {

struct Migration {
  int version;
  const char* oldestProgram;  // "1.0.0"
  const char* sql;
};

std::span<const Migration> Migrations();

// Applies the migrations the database does not have. Empty on success,
// else the reason.
std::string Migrate(Connection& connection);

// Whether this program may use the database: empty when it may; else why
// not (no schema yet, or a migration that needs a newer program).
std::string CheckSchema(Connection& connection, const char* programVersion);

// -1, 0 or 1 as version a is older, the same or newer than b ("1.10.0" > "1.9.2").
int CompareVersions(const std::string& a, const std::string& b);

}  // namespace pg
