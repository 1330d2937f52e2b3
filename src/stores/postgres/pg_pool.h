// A small pool of connections that a server's threads share: each request
// leases one for the time of its statements, and a connection the database
// dropped is connected again when next leased.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "stores/postgres/pg_connection.h"

namespace pg {

class Pool {
 public:
  Pool(std::string url, int size);

  class Lease {
   public:
    Lease() = default;
    Lease(Pool* pool, std::unique_ptr<Connection> connection) : pool_(pool), connection_(std::move(connection)) {}
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = default;
    ~Lease();
    explicit operator bool() const { return connection_ && connection_->ok(); }
    Connection* operator->() const { return connection_.get(); }
    Connection& operator*() const { return *connection_; }

   private:
    Pool* pool_ = nullptr;
    std::unique_ptr<Connection> connection_;
  };

  // A connection, waiting while all are leased; an empty lease when the
  // database cannot be reached (the caller answers "try again later").
  Lease Take();
  const std::string& url() const { return url_; }

 private:
  void Give(std::unique_ptr<Connection> connection);

  std::string url_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int free_;  // connections not leased, made or not yet
};

}  // namespace pg
