/*
 * Saves and reads pupils' records and history lines of a class kept in PostgreSQL. The suite
 * starts one server and inserts a school with two classes; each test then gets a new pool and an
 * empty pupils table. A ClassRecords is made from the pool and a class id, and a save carries a
 * record plus the bits of the topics to take from it, which are merged into what is stored. Later
 * tests make the same calls through the records::ClassRecords interface, and the last one stops
 * the server and starts it again.
 */
#include "stores/postgres/pg_class_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "postgres_server.h"
#include "stores/postgres/pg_migrations.h"

namespace pg {
namespace {

class ClassInDatabase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new pg_test::PostgresServer;
    // Without a server there is nothing to fill; SetUp then skips each test.
    if (!server_->ok()) return;
    Connection db(server_->Url());
    Migrate(db);
    db.Exec("INSERT INTO schools (id, name, name_key, secret_key) VALUES (1, 'North', 'NORTH', 'k')");
    // The ids are written out because the tests pass 1 and 2 to ClassRecords as the class to work
    // on.
    db.Exec("INSERT INTO classes (id, school_id, name, name_key, code) VALUES (1, 1, '5B', '5B', 'ABCDEFGH')");
    db.Exec("INSERT INTO classes (id, school_id, name, name_key, code) VALUES (2, 1, '5C', '5C', 'HGFEDCBA')");
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->ok()) GTEST_SKIP() << server_->why();
    pool_ = std::make_unique<Pool>(server_->Url(), 8);
    // Only pupils are deleted, so the school and classes inserted for the suite stay. A connection
    // of its own leaves the new pool untouched.
    Connection(server_->Url()).Exec("DELETE FROM pupils");
  }

  // Makes a record with one topic filled in, every try correct. Topics lie in rows of four, so
  // topic 5 goes to [1][1]. The record starts zeroed, leaving the other topics untried; lookups
  // pass 0 tries because only the names are meant to count.
  static records::StudentRecord Pupil(const char* last, const char* first, int topic, std::int16_t tried) {
    records::StudentRecord record{};
    std::strncpy(record.lastName, last, 15);
    std::strncpy(record.firstName, first, 15);
    record.topicDate[topic / 4][topic % 4] = {2027, 5, 1};
    record.topicTried[topic / 4][topic % 4] = tried;
    record.topicCorrect[topic / 4][topic % 4] = tried;
    return record;
  }

  static pg_test::PostgresServer* server_;
  std::unique_ptr<Pool> pool_;
};
// A static member that is not inline needs this one definition outside the class.
pg_test::PostgresServer* ClassInDatabase::server_ = nullptr;

TEST_F(ClassInDatabase, ASaveMergesItsTopicsOverTheStoredRecord) {
  ClassRecords records(*pool_, 1);
  records::StudentRecord now{};
  ASSERT_EQ(records.Save(Pupil("Lee", "Ann", 0, 10), records::TopicBit(0), now), StoreStatus::Ok);
  // This record holds 0 tries for topic 0, but only the bit for topic 3 is set, so the stored 10
  // must survive. The names differ from the first save in letter case alone and have to reach the
  // same pupil.
  ASSERT_EQ(records.Save(Pupil("LEE", "ANN", 3, 12), records::TopicBit(3), now), StoreStatus::Ok);
  EXPECT_EQ(now.topicTried[0][0], 10) << "a topic not saved stays as stored";
  EXPECT_EQ(now.topicTried[0][3], 12);
  EXPECT_STREQ(now.lastName, "Lee") << "the names as first stored";
  std::optional<records::StudentRecord> found;
  ASSERT_EQ(records.LookUp(Pupil("lee", "ann", 0, 0), found), StoreStatus::Ok);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->topicTried[0][3], 12);
  ClassRecords other(*pool_, 2);
  ASSERT_EQ(other.LookUp(Pupil("Lee", "Ann", 0, 0), found), StoreStatus::Ok);
  EXPECT_FALSE(found) << "classes are kept apart";
}

// Each thread has its own ClassRecords and saves a different topic, 0 or 5, for the same new
// pupil. If both read the old record and then wrote a whole one back, the later write would wipe
// out the other's topic. Such a clash depends on timing, hence the many rounds.
TEST_F(ClassInDatabase, TwoServersSavingOnePupilAtOnceKeepBothTopics) {
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    // A new name each round, such as PupilB27 for round 27, makes both threads meet a pupil who is
    // not stored yet, so the first insert is contested too.
    const std::string last = "Pupil" + std::string(1, static_cast<char>('A' + round % 26)) + std::to_string(round);
    std::thread saves[2];
    for (int side = 0; side < 2; ++side)
      saves[side] = std::thread([&, side] {
        ClassRecords records(*pool_, 1);
        records::StudentRecord now{};
        EXPECT_EQ(records.Save(Pupil(last.c_str(), "Ann", side * 5, 7), records::TopicBit(side * 5), now),
                  StoreStatus::Ok);
      });
    // Both saves must be finished before the lookup, and a thread still joinable when destroyed
    // would end the program.
    for (auto& save : saves) save.join();
    std::optional<records::StudentRecord> found;
    ClassRecords(*pool_, 1).LookUp(Pupil(last.c_str(), "Ann", 0, 0), found);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->topicTried[0][0], 7) << last;
    EXPECT_EQ(found->topicTried[1][1], 7) << last;
  }
}

TEST_F(ClassInDatabase, TheClassReadsBackInTheOrderItsPupilsCame) {
  ClassRecords records(*pool_, 1);
  records::StudentRecord now{};
  // Zed, Amy, Moe is neither rising nor falling order, so sorting by name in either direction
  // would fail the checks below.
  for (const char* last : {"Zed", "Amy", "Moe"}) records.Save(Pupil(last, "X", 1, 1), records::TopicBit(1), now);
  std::vector<records::StudentRecord> pupils;
  ASSERT_EQ(records.ReadClass(pupils), StoreStatus::Ok);
  ASSERT_EQ(pupils.size(), 3u);
  EXPECT_STREQ(pupils[0].lastName, "Zed");
  EXPECT_STREQ(pupils[2].lastName, "Moe");
}

TEST_F(ClassInDatabase, AHistoryLineSentTwiceIsKeptOnce) {
  ClassRecords records(*pool_, 1);
  const std::vector<std::string> lines = {
      "2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,denominators-added,,,\n",
      "2027-01-05T09:13:00+01:00,LEE,ANN,1,practice,,,,,10,8,80\n"};
  int added = 0;
  ASSERT_EQ(records.AppendHistory("LEE", "ANN", lines, added), StoreStatus::Ok);
  EXPECT_EQ(added, 2);
  // Sending lines again is a success that adds nothing, so a sender unsure whether its lines
  // arrived can repeat them.
  ASSERT_EQ(records.AppendHistory("LEE", "ANN", lines, added), StoreStatus::Ok);
  EXPECT_EQ(added, 0);
}

// What the front ends see: the records interface, as on a class folder.
TEST_F(ClassInDatabase, TheRecordsInterfaceWorksOnTheDatabase) {
  ClassRecords store(*pool_, 1);
  // The calls below go through the base type, whose ReadClass fills a vector of bytes where the
  // one used above fills a vector of records.
  records::ClassRecords& records = store;
  // The first and third saves are one pupil in different letter case. Topic 2 lands in [0][2] with
  // 5 tries and topic 4 in [1][0] with 9, and the third result must hold both.
  const records::PupilSave saves[] = {{Pupil("Zed", "Bo", 2, 5), records::TopicBit(2)},
                                      {Pupil("Amy", "Cy", 1, 3), records::TopicBit(1)},
                                      {Pupil("ZED", "BO", 4, 9), records::TopicBit(4)}};
  records::StudentRecord saved[3];
  ASSERT_EQ(records.SavePupils(saves, 3, saved).outcome, records::SaveOutcome::Saved);
  EXPECT_EQ(saved[2].topicTried[0][2], 5) << "the third save merged over the first";
  EXPECT_EQ(saved[2].topicTried[1][0], 9);

  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(records.ReadClass(bytes));
  // Three saves but two pupils, so two records of fixed size laid end to end.
  ASSERT_EQ(bytes.size(), 2 * records::kRecordBytes);
  EXPECT_STREQ(records::RecordAt(bytes.data(), 0).lastName, "Zed") << "file order kept";
  EXPECT_EQ(records::RecordAt(bytes.data(), 0).topicTried[1][0], 9);

  records::StudentRecord found{};
  EXPECT_EQ(records.LookUpPupil(Pupil("amy", "cy", 0, 0), found), records::LookUpOutcome::Found);
  EXPECT_EQ(found.topicTried[0][1], 3);
  EXPECT_EQ(records.LookUpPupil(Pupil("Nobody", "Here", 0, 0), found), records::LookUpOutcome::NotThere);

  Connection db(server_->Url());
  // The query below counts every row of the table, so lines left by another test would spoil it.
  db.Exec("DELETE FROM history");
  const char* line = "2027-01-05T09:13:00+01:00,ZED,BO,4,practice,,,,,10,9,90";
  records.AddToHistory(line);
  // The same line with its line end. The first call had none, yet the row is stored with one, so
  // both forms count as the same line.
  records.AddToHistory((std::string(line) + "\n").c_str());
  records.AddToHistory("not a line of the history");
  Result rows = db.Exec("SELECT last_name, line FROM history");
  ASSERT_EQ(rows.rows(), 1) << "a resend is kept once, and what does not parse is dropped";
  EXPECT_EQ(rows.text(0, 0), "ZED");
  EXPECT_EQ(rows.text(0, 1), std::string(line) + "\n");
}

TEST_F(ClassInDatabase, SavesWhileTheDatabaseIsDownSayItCannotBeReached) {
  ASSERT_TRUE(server_->Stop());
  ClassRecords records(*pool_, 1);
  records::StudentRecord now{};
  EXPECT_EQ(records.Save(Pupil("Lee", "Ann", 0, 1), records::TopicBit(0), now), StoreStatus::Unreachable);
  std::vector<std::uint8_t> bytes;
  // The interface reports the lost database in its own terms: false from ReadClass, and
  // FileUnreadable from SavePupils where Save says Unreachable.
  EXPECT_FALSE(static_cast<records::ClassRecords&>(records).ReadClass(bytes));
  const records::PupilSave save{Pupil("Lee", "Ann", 0, 1), records::TopicBit(0)};
  EXPECT_EQ(records.SavePupils(&save, 1, nullptr).outcome, records::SaveOutcome::FileUnreadable);
  // The server belongs to the whole suite, so it has to be running again for whatever test comes
  // next.
  ASSERT_TRUE(server_->Start());
  // The same ClassRecords and pool work again after the restart; nothing has to be rebuilt once
  // the database is back.
  EXPECT_EQ(records.Save(Pupil("Lee", "Ann", 0, 1), records::TopicBit(0), now), StoreStatus::Ok);
}

}  // namespace
}  // namespace pg
