// The school's directory behaves alike in a school folder and in the
// district's database: the same cases, run against each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "postgres_server.h"
#include "school/folder_directory.h"
#include "stores/postgres/pg_directory.h"
#include "stores/postgres/pg_migrations.h"

namespace {

using school::Outcome;

// One server for the whole suite, started before the first test and deleted after the last.
// DatabaseStore reads this pointer, so it can be built only between those two points.
pg_test::PostgresServer* server = nullptr;

// Owns one kind of storage for the length of a test. The reference from directory() is good only
// while the store lives.
class Store {
 public:
  virtual ~Store() = default;
  virtual school::SchoolDirectory& directory() = 0;
};

class FolderStore : public Store {
 public:
  FolderStore() {
    // mkdtemp overwrites the X's in place with a unique ending, so this has to be a writable array
    // and not a pointer to a literal.
    char folder[] = "/tmp/calcuvane-school-XXXXXX";
    folder_ = ::mkdtemp(folder);
    std::string reason;
    directory_ = school::FolderDirectory::Open(folder_, true, reason);
  }
  ~FolderStore() override { std::filesystem::remove_all(folder_); }
  school::SchoolDirectory& directory() override { return *directory_; }

 private:
  std::string folder_;
  std::unique_ptr<school::FolderDirectory> directory_;
};

class DatabaseStore : public Store {
 public:
  // The order matters: the tables must exist before the school is added, and the school before its
  // id can be looked up for the Directory. Migrate runs again for each database test on the same
  // server, so it has to accept a database that is already up to date.
  explicit DatabaseStore(const std::string& schoolName) : pool_(server->Url(), 4) {
    pg::Connection db(server->Url());
    pg::Migrate(db);
    pg::AddSchool(pool_, schoolName, std::string(32, 'k'));
    pg::SchoolEntry school;
    pg::FindSchool(pool_, schoolName, school);
    directory_ = std::make_unique<pg::Directory>(pool_, school.id);
  }
  school::SchoolDirectory& directory() override { return *directory_; }

 private:
  // Declared before directory_, so it is built first and destroyed last; the directory is made
  // from this pool.
  pg::Pool pool_;
  std::unique_ptr<pg::Directory> directory_;
};

class Directories : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { server = new pg_test::PostgresServer; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    // Database tests share one server and their rows outlast a test, so each takes a new school:
    // School1, School2 and so on. Folder tests start clean through a new temporary folder.
    static int schools = 0;
    // GetParam gives a const char*, and comparing two of those would compare addresses; the
    // std::string makes it a comparison of text.
    if (std::string(GetParam()) == "folder") {
      store_ = std::make_unique<FolderStore>();
    } else {
      // A skip in SetUp also keeps the test body from running, so d() is not reached with store_
      // still null. The folder cases run even where no server can be started.
      if (!server->ok()) GTEST_SKIP() << server->why();
      store_ = std::make_unique<DatabaseStore>("School" + std::to_string(++schools));
    }
  }
  school::SchoolDirectory& d() { return store_->directory(); }
  std::unique_ptr<Store> store_;
};

TEST_P(Directories, ClassesAreOneWhateverTheirLetterCase) {
  ASSERT_TRUE(d().AddClass({"5B", "ABCDEFGH"}).ok());
  EXPECT_EQ(d().AddClass({"5b", "HGFEDCBA"}).outcome, Outcome::AlreadyThere);
  school::ClassEntry found;
  ASSERT_TRUE(d().FindClass("5b", found).ok());
  // Lookup ignores letter case but gives back the spelling first stored, and the refused add has
  // not replaced the code.
  EXPECT_EQ(found.name, "5B");
  EXPECT_EQ(found.code, "ABCDEFGH");
  ASSERT_TRUE(d().SetClassCode("5b", "QRSTUVWX").ok());
  ASSERT_TRUE(d().FindClass("5B", found).ok());
  EXPECT_EQ(found.code, "QRSTUVWX");
  EXPECT_EQ(d().FindClass("6A", found).outcome, Outcome::NotThere);
  EXPECT_EQ(d().SetClassCode("6A", "QRSTUVWX").outcome, Outcome::NotThere);
  std::vector<school::ClassEntry> classes;
  ASSERT_TRUE(d().Classes(classes).ok());
  // Other tests add a 5B to the same database under their own schools, so a count of one also
  // shows that schools are kept apart.
  EXPECT_EQ(classes.size(), 1u);
}

TEST_P(Directories, TeachersAndTheirClasses) {
  ASSERT_TRUE(d().AddClass({"5B", "ABCDEFGH"}).ok());
  ASSERT_TRUE(d().AddClass({"6A", "BCDEFGHJ"}).ok());
  ASSERT_TRUE(d().AddTeacher({"Ms.Lee", "$argon2id$one"}).ok());
  EXPECT_EQ(d().AddTeacher({"ms.lee", "$argon2id$two"}).outcome, Outcome::AlreadyThere);
  ASSERT_TRUE(d().Assign("MS.LEE", "5b").ok());
  EXPECT_FALSE(d().Assign("nobody", "5B").ok());
  EXPECT_FALSE(d().Assign("ms.lee", "9Z").ok());
  std::vector<school::Assignment> assignments;
  ASSERT_TRUE(d().Assignments(assignments).ok());
  ASSERT_EQ(assignments.size(), 1u);
  // The assignment was made with "5b" but reads back as the class spells itself.
  EXPECT_EQ(assignments[0].className, "5B");
  ASSERT_TRUE(d().SetPassphraseHash("ms.lee", "$argon2id$three").ok());
  std::vector<school::TeacherEntry> teachers;
  ASSERT_TRUE(d().Teachers(teachers).ok());
  ASSERT_EQ(teachers.size(), 1u);
  EXPECT_EQ(teachers[0].passphraseHash, "$argon2id$three");
  ASSERT_TRUE(d().Unassign("ms.lee", "5B").ok());
  EXPECT_EQ(d().Unassign("ms.lee", "5B").outcome, Outcome::NotThere);
  // The earlier assignment was just removed, so the teacher needs a new one for RemoveTeacher to
  // have something to take along.
  ASSERT_TRUE(d().Assign("ms.lee", "6A").ok());
  ASSERT_TRUE(d().RemoveTeacher("MS.LEE").ok());
  ASSERT_TRUE(d().Assignments(assignments).ok());
  EXPECT_TRUE(assignments.empty()) << "a teacher's assignments go with the teacher";
}

TEST_P(Directories, AClassListIsThereOrNotAndIsReplacedWhole) {
  ASSERT_TRUE(d().AddClass({"5B", "ABCDEFGH"}).ok());
  // The optional tells two states apart: no value means the class never had a list, an empty
  // vector means it has a list with nobody on it.
  std::optional<std::vector<school::RosterPupil>> roster;
  ASSERT_TRUE(d().Roster("5B", roster).ok());
  EXPECT_FALSE(roster) << "a class without a list";
  ASSERT_TRUE(d().ReplaceRoster("5B", {{"OBRIEN", "SEAN", "Seán O'Brien", ""}, {"LEE", "ANN", "Ann Lee", "pin"}}).ok());
  ASSERT_TRUE(d().Roster("5b", roster).ok());
  ASSERT_TRUE(roster);
  ASSERT_EQ(roster->size(), 2u);
  ASSERT_TRUE(d().ReplaceRoster("5B", {{"LEE", "ANN", "Ann Lee", ""}}).ok());
  ASSERT_TRUE(d().Roster("5B", roster).ok());
  // Two pupils were stored before; one now means the new list took the old one's place and was not
  // merged into it.
  ASSERT_EQ(roster->size(), 1u);
  EXPECT_EQ((*roster)[0].shown, "Ann Lee");
  ASSERT_TRUE(d().RemoveFromRoster("5B", "LEE", "ANN").ok());
  EXPECT_EQ(d().RemoveFromRoster("5B", "LEE", "ANN").outcome, Outcome::NotThere);
  ASSERT_TRUE(d().Roster("5B", roster).ok());
  ASSERT_TRUE(roster) << "an emptied list is still a list";
  EXPECT_TRUE(roster->empty());
  EXPECT_EQ(d().ReplaceRoster("9Z", {}).outcome, Outcome::NotThere);
}

TEST_P(Directories, ARemovedClassTakesItsListAndAssignments) {
  ASSERT_TRUE(d().AddClass({"5B", "ABCDEFGH"}).ok());
  ASSERT_TRUE(d().AddTeacher({"lee", "$argon2id$one"}).ok());
  ASSERT_TRUE(d().Assign("lee", "5B").ok());
  ASSERT_TRUE(d().ReplaceRoster("5B", {{"LEE", "ANN", "Ann Lee", ""}}).ok());
  ASSERT_TRUE(d().RemoveClass("5b").ok());
  EXPECT_EQ(d().RemoveClass("5B").outcome, Outcome::NotThere);
  std::vector<school::Assignment> assignments;
  ASSERT_TRUE(d().Assignments(assignments).ok());
  EXPECT_TRUE(assignments.empty());
  // A class added again under the same name must start without a list. Pupils left behind under
  // the name 5B would show up here.
  ASSERT_TRUE(d().AddClass({"5B", "ABCDEFGH"}).ok());
  std::optional<std::vector<school::RosterPupil>> roster;
  ASSERT_TRUE(d().Roster("5B", roster).ok());
  EXPECT_FALSE(roster);
}

TEST_P(Directories, TheSchoolHasAKeyOfItsOwn) {
  std::string key;
  ASSERT_TRUE(d().SchoolKey(key).ok());
  // The database school was given its 32 bytes by DatabaseStore; the folder is handed no key, so
  // that one comes from FolderDirectory itself.
  EXPECT_EQ(key.size(), 32u);
}

// The last argument names each case after its parameter, so a failure reads as folder or database
// and not as an index.
INSTANTIATE_TEST_SUITE_P(Stores, Directories, ::testing::Values("folder", "database"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
