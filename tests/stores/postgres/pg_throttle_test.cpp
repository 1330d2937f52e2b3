#include "stores/postgres/pg_throttle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "postgres_server.h"
#include "stores/postgres/pg_migrations.h"

namespace pg {
namespace {

class ThrottleInDatabase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new pg_test::PostgresServer;
    if (server_->ok()) {
      Connection db(server_->Url());
      Migrate(db);
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->ok()) GTEST_SKIP() << server_->why();
  }
  static pg_test::PostgresServer* server_;
};
pg_test::PostgresServer* ThrottleInDatabase::server_ = nullptr;

// Two servers, each with its own pool, counting one address's wrong
// passphrases: they share one bucket.
TEST_F(ThrottleInDatabase, TwoPoolsCountAsOne) {
  Pool first(server_->Url(), 4), second(server_->Url(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(TakeToken(i % 2 ? second : first, "passphrase:10.0.0.7", 4, 0.001).allowed) << i;
  const Token refused = TakeToken(second, "passphrase:10.0.0.7", 4, 0.001);
  EXPECT_TRUE(refused.reachable);
  EXPECT_FALSE(refused.allowed);
  EXPECT_GT(refused.retryAfter, 900);
  EXPECT_LE(refused.retryAfter, 1000);
  EXPECT_TRUE(TakeToken(first, "passphrase:10.0.0.8", 4, 0.001).allowed) << "another key, another bucket";
}

TEST_F(ThrottleInDatabase, TakesAtOnceFromManyThreadsTakeNoMoreThanTheBurst) {
  Pool first(server_->Url(), 6), second(server_->Url(), 6);
  std::atomic<int> allowed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 12; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 5; ++i) allowed += TakeToken(t % 2 ? second : first, "code:5B", 10, 0.0001).allowed;
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(allowed.load(), 10);
}

TEST_F(ThrottleInDatabase, ABucketRefillsAndIsForgottenWhenFull) {
  Pool pool(server_->Url(), 2);
  ASSERT_TRUE(TakeToken(pool, "refill", 1, 20).allowed);
  const Token refused = TakeToken(pool, "refill", 1, 20);
  EXPECT_FALSE(refused.allowed);
  EXPECT_LE(refused.retryAfter, 0.05);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_TRUE(TakeToken(pool, "refill", 1, 20).allowed);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_GE(ForgetFullBuckets(pool), 1);
  Result left = Connection(server_->Url()).Exec("SELECT 1 FROM throttles WHERE key = 'refill'");
  EXPECT_EQ(left.rows(), 0);
}

TEST_F(ThrottleInDatabase, ADatabaseAwayIsSaid) {
  Pool pool("postgresql:///calc?host=/nonexistent-socket-folder&user=calc", 1);
  const Token token = TakeToken(pool, "any", 5, 1);
  EXPECT_FALSE(token.reachable);
  EXPECT_FALSE(token.allowed);
}

}  // namespace
}  // namespace pg
