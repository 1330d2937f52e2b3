#include <gtest/gtest.h>

#include <thread>

#include "postgres_server.h"
#include "stores/postgres/pg_migrations.h"
#include "stores/postgres/pg_pool.h"

namespace pg {
namespace {

// One server for the whole file: initdb costs seconds.
class Database : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new pg_test::PostgresServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->ok()) GTEST_SKIP() << server_->why();
  }
  static pg_test::PostgresServer* server_;
};
pg_test::PostgresServer* Database::server_ = nullptr;

TEST(StoreUrl, PasswordsInTheUrlAndUnencryptedRemoteHostsAreRefused) {
  struct Case {
    const char* url;
    const char* problem;  // a piece of the reason, or "" for none
  } const cases[] = {
      {"postgresql:///calc?host=/run/postgresql", ""},
      {"postgresql://localhost/calc", ""},
      {"postgresql://db.district.lan/calc?sslmode=verify-full", ""},
      {"postgresql://calc:secret@localhost/calc", "holds a password"},
      {"postgresql:///calc?password=secret", "holds a password"},
      {"postgresql://db.district.lan/calc", "sslmode=verify-full"},
      {"postgresql://db.district.lan/calc?sslmode=require", "sslmode=verify-full"},
      {"postgresql://localhost,db.district.lan/calc", "sslmode=verify-full"},
      {"mysql://localhost/calc", "not a postgresql:// URL"},
      {"postgresql://[::1/calc", "cannot be read"},
  };
  for (const Case& c : cases) {
    const std::string problem = UrlProblem(c.url);
    if (!*c.problem)
      EXPECT_EQ(problem, "") << c.url;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.url << ": " << problem;
  }
}

TEST(StoreUrl, VersionsCompareNumberByNumber) {
  EXPECT_EQ(CompareVersions("1.0.0", "1.0.0"), 0);
  EXPECT_EQ(CompareVersions("1.10.0", "1.9.2"), 1);
  EXPECT_EQ(CompareVersions("1.0", "1.0.1"), -1);
  EXPECT_EQ(CompareVersions("2.0.0", "10.0.0"), -1);
}

TEST_F(Database, MigratingTwiceAndFromTwoProgramsAtOnceAppliesEachOnce) {
  Connection first(server_->Url()), second(server_->Url());
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_NE(CheckSchema(first, "1.0.0"), "") << "no schema yet";
  std::string problems[2];
  std::thread a([&] { problems[0] = Migrate(first); });
  std::thread b([&] { problems[1] = Migrate(second); });
  a.join();
  b.join();
  EXPECT_EQ(problems[0], "");
  EXPECT_EQ(problems[1], "");
  EXPECT_EQ(Migrate(first), "");
  Result rows = first.Exec("SELECT count(*) FROM schema_migrations");
  ASSERT_TRUE(rows.ok());
  EXPECT_EQ(rows.text(0, 0), std::to_string(Migrations().size()));
  EXPECT_EQ(CheckSchema(first, "1.0.0"), "");
}

TEST_F(Database, AProgramOlderThanAMigrationRefusesTheDatabase) {
  Connection connection(server_->Url());
  ASSERT_EQ(Migrate(connection), "");
  ASSERT_TRUE(connection.Exec("INSERT INTO schema_migrations (version, oldest_program) VALUES (999, '9.0.0')").ok());
  const std::string problem = CheckSchema(connection, "1.0.0");
  EXPECT_NE(problem.find("needs version 9.0.0 or newer"), std::string::npos) << problem;
  EXPECT_EQ(CheckSchema(connection, "9.1.0"), "");
  ASSERT_TRUE(connection.Exec("DELETE FROM schema_migrations WHERE version = 999").ok());
}

TEST_F(Database, ValuesTravelAsParametersAndNeverAsSql) {
  Connection connection(server_->Url());
  ASSERT_EQ(Migrate(connection), "");
  const std::string hostile = "x'); DROP TABLE schools; --";
  ASSERT_TRUE(
      connection
          .Exec("INSERT INTO schools (name, name_key, secret_key) VALUES ($1, lower($1), 'k')", {Param::Text(hostile)})
          .ok());
  Result found = connection.Exec("SELECT name FROM schools WHERE name_key = lower($1)", {Param::Text(hostile)});
  ASSERT_TRUE(found.ok()) << found.error();
  ASSERT_EQ(found.rows(), 1);
  EXPECT_EQ(found.text(0, 0), hostile);
  ASSERT_TRUE(connection.Exec("DELETE FROM schools").ok());
}

TEST_F(Database, APoolConnectsAgainAfterTheDatabaseRestarts) {
  Pool pool(server_->Url(), 2);
  {
    Pool::Lease lease = pool.Take();
    ASSERT_TRUE(lease);
    EXPECT_TRUE(lease->Exec("SELECT 1").ok());
  }
  ASSERT_TRUE(server_->Restart());
  bool answered = false;
  for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
    Pool::Lease lease = pool.Take();
    answered = lease && lease->Exec("SELECT 1").ok();
  }
  EXPECT_TRUE(answered);
}

TEST_F(Database, ADatabaseThatIsDownGivesAnEmptyLease) {
  ASSERT_TRUE(server_->Stop());
  Pool pool(server_->Url(), 1);
  EXPECT_FALSE(pool.Take());
  ASSERT_TRUE(server_->Start());
  EXPECT_TRUE(pool.Take());
}

}  // namespace
}  // namespace pg
