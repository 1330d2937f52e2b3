#include "front_ends/server/district_start.h"

#include <unistd.h>

#include <cstdlib>

#include "front_ends/shared/program_info.h"
#include "stores/postgres/pg_connection.h"
#include "stores/postgres/pg_migrations.h"

namespace class_server {
namespace {

// The database lacks migrations this program has (or has no schema at all).
bool SchemaBehind(pg::Connection& db) {
  const pg::Result newest = db.Exec("SELECT coalesce(max(version), 0) FROM schema_migrations");
  return !newest.ok() || std::atoi(newest.text(0, 0).c_str()) < pg::Migrations().back().version;
}

}  // namespace

int PrepareDistrict(const std::string& url, bool migrate, std::string& reason) {
  reason = pg::UrlProblem(url);
  if (!reason.empty()) return 2;
  pg::Connection db(url);
  if (!db.ok()) {
    reason = pg::ConnectionProblem(db);
    return 1;
  }
  // Several servers started with --migrate at once take turns at the lock.
  if (migrate) reason = pg::Migrate(db);
  if (reason.empty()) reason = pg::CheckSchema(db, program_info::Version());
  if (!reason.empty() && !migrate && SchemaBehind(db)) reason += ", or start one server with --migrate";
  return reason.empty() ? 0 : 1;
}

std::string ServerLabel(const std::vector<std::string>& names, int port) {
  char host[256] = {};
  std::string name = names.empty() ? "" : names.front();
  if (name.empty()) name = ::gethostname(host, sizeof host - 1) == 0 ? host : "unknown";
  return name + ":" + std::to_string(port);
}

}  // namespace class_server
