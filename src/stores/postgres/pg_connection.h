// A connection to the district's database and the results of its
// statements, each let go when it goes. Every statement carries its values
// as parameters: no outside text is ever pasted into SQL.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// A parameter: text, binary (bytea), or NULL.
struct Param {
  std::optional<std::string> value;
  bool binary = false;
  static Param Text(std::string text) { return {std::move(text), false}; }
  static Param Bytes(std::string bytes) { return {std::move(bytes), true}; }
  static Param Null() { return {std::nullopt, false}; }
};

class Result {
 public:
  explicit Result(PGresult* result) : result_(result, PQclear) {}
  bool ok() const;  // a command done or rows returned
  int rows() const { return PQntuples(result_.get()); }
  // The rows an INSERT, UPDATE or DELETE changed.
  int affected() const;
  bool null(int row, int column) const { return PQgetisnull(result_.get(), row, column); }
  std::string text(int row, int column) const;
  // The SQLSTATE of a failure ("40001"), or empty.
  std::string state() const;
  std::string error() const;

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

class Connection {
 public:
  // Connects; check ok() and error().
  explicit Connection(const std::string& url);
  bool ok() const { return PQstatus(conn_.get()) == CONNECTION_OK; }
  std::string error() const { return conn_ ? PQerrorMessage(conn_.get()) : "out of memory"; }
  // A statement with its parameters ($1, $2, …), results as text unless
  // binaryResults. Outside a transaction, a connection found broken is
  // connected again and the statement sent once more.
  Result Exec(std::string_view sql, const std::vector<Param>& params = {}, bool binaryResults = false);
  // Several statements of the program's own, with no parameters (the
  // schema's migrations): never for text from outside.
  Result ExecScript(const char* sql);
  // Tries to connect again after the server went away.
  bool Reset();

 private:
  std::unique_ptr<PGconn, void (*)(PGconn*)> conn_;
};

// A connection URL the programs may use: no password in it (ps shows a
// command line; the password comes from PGPASSFILE or passfile=), and
// sslmode=verify-full for a database on another host. Empty when fine,
// else why not.
std::string UrlProblem(const std::string& url);

// Why the connection could not be made, on one line ("cannot reach the
// district's database: …").
std::string ConnectionProblem(const Connection& connection);

}  // namespace pg
