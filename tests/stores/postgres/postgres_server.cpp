#include "postgres_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pg_test {
namespace {

constexpr const char* kBin = "/usr/lib/postgresql/15/bin/";

}  // namespace

std::string PostgresServer::Prefix() const { return ::geteuid() == 0 ? "runuser -u postgres -- " : ""; }

int PostgresServer::Run(const std::string& command) const { return std::system((Prefix() + command).c_str()); }

PostgresServer::PostgresServer() {
  if (::access((std::string(kBin) + "initdb").c_str(), X_OK) != 0) {
    why_ = "PostgreSQL 15 is not installed (initdb missing)";
    return;
  }
  char folder[] = "/tmp/calcuvane-pg-XXXXXX";
  if (!::mkdtemp(folder)) {
    why_ = "no temporary folder";
    return;
  }
  folder_ = folder;
  ::chmod(folder, 0755);
  if (::geteuid() == 0 && std::system(("chown postgres " + folder_).c_str()) != 0) {
    why_ = "cannot give the folder to the postgres user";
    return;
  }
  if (Run(std::string(kBin) + "initdb -D " + folder_ + "/data -A trust -U calc >" + folder_ + "/initdb.log 2>&1") !=
      0) {
    why_ = "initdb failed (" + folder_ + "/initdb.log)";
    return;
  }
  ok_ = Start() && Run(std::string(kBin) + "createdb -h " + folder_ + " -U calc calc") == 0;
  if (!ok_) why_ = "the server did not start (" + folder_ + "/log)";
}

bool PostgresServer::Start() {
  return Run(std::string(kBin) + "pg_ctl -D " + folder_ + "/data -o \"-k " + folder_ +
             " -c listen_addresses='' -c max_connections=200 -c fsync=on\" -l " + folder_ +
             "/log -w start >/dev/null") == 0;
}

bool PostgresServer::Stop() {
  return Run(std::string(kBin) + "pg_ctl -D " + folder_ + "/data -m fast -w stop >/dev/null") == 0;
}

bool PostgresServer::Restart() {
  return Run(std::string(kBin) + "pg_ctl -D " + folder_ + "/data -m fast -w restart -l " + folder_ +
             "/log >/dev/null") == 0;
}

PostgresServer::~PostgresServer() {
  if (ok_) Stop();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string PostgresServer::Url(const std::string& database) const {
  return "postgresql:///" + database + "?host=" + folder_ + "&user=calc";
}

}  // namespace pg_test
