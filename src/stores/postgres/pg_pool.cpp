/*
 * Lends out at most a fixed number of connections at once, counting free places rather than open
 * connections. Take claims a place, then reuses an idle connection or makes one, and the lease's
 * destructor hands it to Give, which frees the place and wakes one waiter.
 */
#include "stores/postgres/pg_pool.h"

namespace pg {

Pool::Pool(std::string url, int size) : url_(std::move(url)), free_(size) {}

Pool::Lease::~Lease() {
  // A lease that was moved from keeps its pool_ but no connection_, so one connection is given
  // back once.
  if (pool_ && connection_) pool_->Give(std::move(connection_));
}

Pool::Lease Pool::Take() {
  std::unique_ptr<Connection> connection;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    returned_.wait(lock, [this] { return free_ > 0; });
    --free_;
    if (!idle_.empty()) {
      connection = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  // Connecting happens outside the lock: a slow database holds only this request.
  if (!connection)
    connection = std::make_unique<Connection>(url_);
  else if (!connection->ok())
    connection->Reset();
  if (!connection->ok() && !connection->Reset()) {
    // The place claimed above goes back even without a connection, or every failed attempt would
    // leave the pool one place smaller.
    Give(nullptr);
    return {};
  }
  return {this, std::move(connection)};
}

void Pool::Give(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (connection && connection->ok()) idle_.push_back(std::move(connection));
    ++free_;
  }
  returned_.notify_one();
}

}  // namespace pg
