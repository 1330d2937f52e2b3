/*
 * Wraps libpq so that callers deal in parameterised statements and results that free themselves,
 * and judges a database URL before it is used. Exec sends one statement and, when a connection
 * that was idle turns out to be broken, resets it and sends the statement once more. A Result owns
 * its PGresult, so it stays readable after later statements have run. UrlProblem works on the
 * URL's text alone and opens no connection.
 */
#include "stores/postgres/pg_connection.h"

#include <cstdlib>

namespace pg {
namespace {

// Hosts that never leave this computer: a Unix socket folder, loopback.
bool IsLocalHost(const std::string& host) {
  if (host.empty() || host[0] == '/' || host[0] == '@') return true;
  return host == "localhost" || host == "127.0.0.1" || host == "::1";
}

std::vector<std::string> Hosts(const std::string& list) {
  std::vector<std::string> hosts;
  std::string::size_type start = 0;
  for (;;) {
    const auto comma = list.find(',', start);
    // For the last name comma is npos, and substr cuts the huge count down to what is left. An
    // empty list gives one empty name, which IsLocalHost takes as local.
    hosts.push_back(list.substr(start, comma - start));
    if (comma == std::string::npos) return hosts;
    start = comma + 1;
  }
}

}  // namespace

bool Result::ok() const {
  const ExecStatusType status = PQresultStatus(result_.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string Result::text(int row, int column) const {
  // The length comes from libpq and not from a closing zero, so binary values keep their zero
  // bytes. NULL reads as empty text; null() tells the two apart.
  return std::string(PQgetvalue(result_.get(), row, column),
                     static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

int Result::affected() const { return std::atoi(PQcmdTuples(result_.get())); }

std::string Result::state() const {
  // The field is null for errors libpq raises itself, such as a lost connection, so those give an
  // empty state.
  const char* state = PQresultErrorField(result_.get(), PG_DIAG_SQLSTATE);
  return state ? state : "";
}

std::string Result::error() const {
  const char* message = PQresultErrorMessage(result_.get());
  return message ? message : "";
}

Connection::Connection(const std::string& url) : conn_(PQconnectdb(url.c_str()), PQfinish) {
  // The database's notices ("already exists, skipping") are not the user's concern.
  if (conn_)
    PQsetNoticeProcessor(
        conn_.get(), [](void*, const char*) {}, nullptr);
}

Result Connection::ExecScript(const char* sql) { return Result(PQexec(conn_.get(), sql)); }

Result Connection::Exec(std::string_view sql, const std::vector<Param>& params, bool binaryResults) {
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  for (const Param& param : params) {
    // The pointers lead into params, which must therefore outlive both runs; a null pointer is how
    // libpq is told NULL.
    values.push_back(param.value ? param.value->data() : nullptr);
    lengths.push_back(param.value ? static_cast<int>(param.value->size()) : 0);
    formats.push_back(param.binary ? 1 : 0);
  }
  // PQexecParams needs a closing zero, which a string_view need not have.
  const std::string statement(sql);
  const auto run = [&] {
    return Result(PQexecParams(conn_.get(), statement.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                               lengths.data(), formats.data(), binaryResults ? 1 : 0));
  };
  // A connection that lost its server while it lay idle (a restart) is
  // connected again once; within a transaction the caller starts over.
  const bool idle = PQtransactionStatus(conn_.get()) == PQTRANS_IDLE;
  // The transaction state had to be read before this run, because libpq reports it as unknown once
  // the connection is lost.
  Result result = run();
  if (!result.ok() && idle && PQstatus(conn_.get()) == CONNECTION_BAD && Reset()) return run();
  return result;
}

bool Connection::Reset() {
  PQreset(conn_.get());
  return ok();
}

std::string ConnectionProblem(const Connection& connection) {
  std::string why = connection.error();
  while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
  for (char& c : why)
    if (c == '\n' || c == '\t') c = ' ';
  return "cannot reach the district's database: " + why;
}

std::string UrlProblem(const std::string& url) {
  if (url.rfind("postgresql://", 0) != 0 && url.rfind("postgres://", 0) != 0)
    return "'" + url + "' is not a postgresql:// URL";
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
  if (!options) {
    std::string why = error ? error : "it cannot be read";
    PQfreemem(error);
    while (!why.empty() && why.back() == '\n') why.pop_back();
    return "the store URL cannot be read: " + why;
  }
  std::string password, host, sslmode;
  for (PQconninfoOption* option = options; option->keyword; ++option) {
    const std::string value = option->val ? option->val : "";
    const std::string keyword = option->keyword;
    if (keyword == "password")
      password = value;
    else if (keyword == "host" || keyword == "hostaddr")
      host += (host.empty() ? "" : ",") + value;
    else if (keyword == "sslmode")
      sslmode = value;
  }
  PQconninfoFree(options);
  if (!password.empty())
    return "the store URL holds a password, which anyone can read from the process list: "
           "put it in a password file (PGPASSFILE or passfile=)";
  for (const std::string& one : Hosts(host))
    if (!IsLocalHost(one) && sslmode != "verify-full")
      return "a database on another host (" + one + ") needs sslmode=verify-full in the store URL";
  return "";
}

}  // namespace pg
