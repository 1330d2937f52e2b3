// The servers' role with only the rights the README grants it: everything a
// server does works, and nothing else does.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "postgres_server.h"
#include "stores/postgres/pg_class_records.h"
#include "stores/postgres/pg_directory.h"
#include "stores/postgres/pg_migrations.h"
#include "stores/postgres/pg_throttle.h"

namespace pg {
namespace {

TEST(ServerRole, DoesWhatAServerDoesAndNoMore) {
  pg_test::PostgresServer server;
  if (!server.ok()) GTEST_SKIP() << server.why();
  Connection owner(server.Url());
  ASSERT_EQ(Migrate(owner), "");
  std::ifstream file(CALCUVANE_SERVER_GRANTS);
  std::stringstream grants;
  grants << file.rdbuf();
  ASSERT_TRUE(owner.ExecScript("CREATE ROLE calcuvane_server LOGIN").ok());
  const Result granted = owner.ExecScript(grants.str().c_str());
  ASSERT_TRUE(granted.ok()) << granted.error();
  Pool owners(server.Url(), 1);
  ASSERT_TRUE(AddSchool(owners, "North", std::string(32, 'k')).ok());

  Pool pool(server.Url() + "&user=calcuvane_server", 2);
  Pool::Lease lease = pool.Take();
  ASSERT_TRUE(lease);
  EXPECT_EQ(CheckSchema(*lease, "1.0.0"), "");
  owner.Exec("INSERT INTO classes (school_id, name, name_key, code) VALUES (1, '5B', '5B', 'ABCDEFGH')");
  Directory directory(pool, 1);
  std::int64_t classId = 0;
  ASSERT_TRUE(directory.ClassId("5B", classId).ok());
  EXPECT_TRUE(directory.SetClassCode("5B", "HGFEDCBA").ok());
  EXPECT_TRUE(directory.ReplaceRoster("5B", {{"LEE", "ANN", "Ann Lee", ""}}).ok());

  ClassRecords records(pool, classId);
  records::StudentRecord pupil{}, now{};
  std::strcpy(pupil.lastName, "LEE");
  std::strcpy(pupil.firstName, "ANN");
  EXPECT_EQ(records.Save(pupil, records::TopicBit(0), now), StoreStatus::Ok);
  EXPECT_EQ(records.Save(pupil, records::TopicBit(1), now), StoreStatus::Ok) << "the row locked and updated";
  int added = 0;
  EXPECT_EQ(records.AppendHistory("LEE", "ANN", {"2027-01-05T09:13:00+01:00,LEE,ANN,1,practice,,,,,10,8,80\n"}, added),
            StoreStatus::Ok);
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(TakeToken(pool, "passphrase:10.0.0.7", 5, 1).allowed);
  EXPECT_TRUE(lease->Exec("INSERT INTO audit (who, what, server) VALUES ('ann', 'roster 5B', 'web1')").ok());

  for (const char* forbidden : {"DROP TABLE pupils", "DELETE FROM audit", "UPDATE audit SET who = 'x'",
                                "UPDATE teachers SET passphrase_hash = 'x'",
                                "INSERT INTO schools (name, name_key, "
                                "secret_key) VALUES ('x', 'X', 'k')",
                                "CREATE TABLE mine (x int)", "DELETE FROM schema_migrations"})
    EXPECT_FALSE(lease->Exec(forbidden).ok()) << forbidden;
}

}  // namespace
}  // namespace pg
