// A PostgreSQL server of the test's own: made with initdb in a temporary
// folder, listening on a Unix socket there only, stopped and removed at
// the end. PostgreSQL refuses to run as root, so a test run as root runs it
// as the postgres user.
#pragma once

#include <string>

namespace pg_test {

class PostgresServer {
 public:
  PostgresServer();
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  // postgresql:///calc?host=DIR&user=calc
  std::string Url(const std::string& database = "calc") const;
  const std::string& folder() const { return folder_; }
  // pg_ctl restart -m fast, while clients are connected.
  bool Restart();
  bool Stop();
  bool Start();
  // Runs a command as the server's user (psql, pgbench).
  int Run(const std::string& command) const;

 private:
  std::string Prefix() const;
  std::string folder_, why_;
  bool ok_ = false;
};

}  // namespace pg_test
