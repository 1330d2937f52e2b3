/*
 * Brings the database's schema up to date and lets a program check that it fits the schema it
 * finds. Migrate takes a lock for the whole district, then hands the migrations in turn to
 * ApplyOne, which runs each in its own transaction and skips those already recorded. CheckSchema
 * only reads those records and changes nothing.
 */
#include "stores/postgres/pg_migrations.h"

#include <cstdlib>

namespace pg {
namespace {

// The lock every program that migrates takes: one key for the district.
constexpr const char* kLockKey = "7315029417";

constexpr const char* kBookkeeping =
    "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, oldest_program text NOT NULL, "
    "applied timestamptz NOT NULL DEFAULT now())";

std::string ApplyOne(Connection& connection, const Migration& migration) {
  if (!connection.Exec("BEGIN").ok()) return connection.error();
  // Asked again inside each transaction, so running Migrate a second time skips what is recorded.
  Result done = connection.Exec("SELECT 1 FROM schema_migrations WHERE version = $1",
                                {Param::Text(std::to_string(migration.version))});
  if (done.ok() && done.rows() == 0) {
    Result applied = connection.ExecScript(migration.sql);
    if (!applied.ok()) {
      connection.Exec("ROLLBACK");
      return "migration " + std::to_string(migration.version) + " failed: " + applied.error();
    }
    // Written in the script's own transaction, so a rollback takes back the schema change and its
    // record together.
    connection.Exec("INSERT INTO schema_migrations (version, oldest_program) VALUES ($1, $2)",
                    {Param::Text(std::to_string(migration.version)), Param::Text(migration.oldestProgram)});
  }
  Result commit = connection.Exec("COMMIT");
  return commit.ok() ? "" : commit.error();
}

}  // namespace

// Compares dotted numbers part by part as numbers, so 1.10 comes after 1.9. A part that is missing
// counts as 0, which makes 1.2 equal to 1.2.0.
int CompareVersions(const std::string& a, const std::string& b) {
  const char* x = a.c_str();
  const char* y = b.c_str();
  while (*x || *y) {
    char* xEnd;
    char* yEnd;
    const long p = std::strtol(x, &xEnd, 10), q = std::strtol(y, &yEnd, 10);
    if (p != q) return p < q ? -1 : 1;
    x = *xEnd == '.' ? xEnd + 1 : xEnd;
    y = *yEnd == '.' ? yEnd + 1 : yEnd;
    if (x == xEnd && y == yEnd && !*x && !*y) break;
    if (!*xEnd && !*yEnd) break;
  }
  return 0;
}

std::string Migrate(Connection& connection) {
  // Waits while another program holds the lock. It belongs to the session and not to a
  // transaction, so it lasts across the commits in ApplyOne.
  Result locked = connection.Exec("SELECT pg_advisory_lock($1)", {Param::Text(kLockKey)});
  if (!locked.ok()) return locked.error();
  std::string problem;
  if (Result made = connection.Exec(kBookkeeping); !made.ok()) problem = made.error();
  for (const Migration& migration : Migrations()) {
    // Later migrations may build on earlier ones, so the first problem ends the run; leaving by
    // break still reaches the unlock below.
    if (!problem.empty()) break;
    problem = ApplyOne(connection, migration);
  }
  connection.Exec("SELECT pg_advisory_unlock($1)", {Param::Text(kLockKey)});
  return problem;
}

std::string CheckSchema(Connection& connection, const char* programVersion) {
  Result rows = connection.Exec("SELECT version, oldest_program FROM schema_migrations ORDER BY version");
  if (!rows.ok() || rows.rows() == 0)
    return "the database has no schema yet: run 'calcuvane-school --store URL migrate' with the owner's role";
  // A schema newer than the program is accepted as long as no applied migration asks for more:
  // program 1.4 passes a row that says 1.3 and fails one that says 1.5.
  for (int row = 0; row < rows.rows(); ++row)
    if (CompareVersions(programVersion, rows.text(row, 1)) < 0)
      return "the database's schema (migration " + rows.text(row, 0) + ") needs version " + rows.text(row, 1) +
             " or newer of this program; this is " + programVersion;
  // The rows are ordered by an integer column, so the last one holds the highest version.
  const int newest = std::atoi(rows.text(rows.rows() - 1, 0).c_str());
  if (newest < Migrations().back().version)
    return "the database's schema is older than this program's: run 'calcuvane-school --store URL migrate'";
  return "";
}

}  // namespace pg
