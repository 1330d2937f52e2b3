/*
 * Checks the school kept in a .school folder: classes, teachers, who teaches what, class lists and
 * the school's key. Each fixture test makes a school in a temporary directory of its own, changes
 * it through one object and often reads it back through a second one opened on the same path, so
 * that what is seen must have come from the disk. Changes wait for a lock, while reading does not.
 * The last tests cover what may be opened as a school, and the codes and hashes, for which
 * StartSecrets is called first.
 */
#include "school/folder_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "lock_holder.h"
#include "school/class_list.h"
#include "school/secrets.h"

namespace {

namespace fs = std::filesystem;
using school::Outcome;

class FolderDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(school::StartSecrets());
    // mkdtemp writes the chosen letters over the six X's, so the name has to be a writable array
    // and not a pointer to a literal.
    char name[] = "/tmp/school-directory-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    std::string reason;
    // The true lets Open make the school where there is none yet. Another passes false and so
    // depends on this call having succeeded.
    directory_ = school::FolderDirectory::Open(dir_, true, reason);
    ASSERT_NE(directory_, nullptr) << reason;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Opens the same school as a separate object, which shares nothing in memory with directory_.
  std::unique_ptr<school::FolderDirectory> Another() {
    std::string reason;
    return school::FolderDirectory::Open(dir_, false, reason);
  }

  std::string dir_;
  std::unique_ptr<school::FolderDirectory> directory_;
};

// Returns the permission bits alone, without the file type. lstat does not follow links, so a link
// would show its own mode. If the call fails, the zeroed status gives 0, which matches neither
// expected mode.
unsigned ModeOf(const fs::path& path) {
  struct stat status = {};
  ::lstat(path.c_str(), &status);
  return status.st_mode & 0777;
}

TEST_F(FolderDirectoryTest, ItsFilesAreItsOwnersAlone) {
  ASSERT_TRUE(directory_->AddClass({"5B", "ABCDEFGH"}).ok());
  ASSERT_TRUE(directory_->AddTeacher({"ann", "hash"}).ok());
  ASSERT_TRUE(directory_->ReplaceRoster("5B", {{"LEE", "ANN", "Ann Lee", ""}}).ok());
  std::string key;
  // Asking for the key creates it, so the walk below meets the key's file as well as the tables
  // and the class list.
  ASSERT_TRUE(directory_->SchoolKey(key).ok());
  // The recursive walk yields what is inside the folder but not the folder itself, hence this
  // separate check.
  EXPECT_EQ(ModeOf(dir_ + "/.school"), 0700u);
  for (const auto& entry : fs::recursive_directory_iterator(dir_ + "/.school")) {
    EXPECT_EQ(ModeOf(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
  }
}

TEST_F(FolderDirectoryTest, NamesMatchWithoutCaseAndKeepTheirSpelling) {
  ASSERT_TRUE(directory_->AddClass({"5B", "ABCDEFGH"}).ok());
  EXPECT_EQ(directory_->AddClass({"5b", "HGFEDCBA"}).outcome, Outcome::AlreadyThere);
  school::ClassEntry found;
  ASSERT_TRUE(directory_->FindClass("5b", found).ok());
  EXPECT_EQ(found.name, "5B");
  // The refused "5b" came with another code, so this also shows that a refusal leaves the first
  // entry as it was.
  EXPECT_EQ(found.code, "ABCDEFGH");
  EXPECT_EQ(directory_->FindClass("6A", found).outcome, Outcome::NotThere);

  ASSERT_TRUE(directory_->AddTeacher({"Ann.Lee", "h1"}).ok());
  EXPECT_EQ(directory_->AddTeacher({"ann.lee", "h2"}).outcome, Outcome::AlreadyThere);
  ASSERT_TRUE(directory_->Assign("ANN.LEE", "5b").ok());
  EXPECT_EQ(directory_->Assign("ann.lee", "5B").outcome, Outcome::AlreadyThere);
  std::vector<school::Assignment> assignments;
  ASSERT_TRUE(directory_->Assignments(assignments).ok());
  ASSERT_EQ(assignments.size(), 1u);
  // Teachers and classes differ here: the teacher, added as Ann.Lee and assigned as ANN.LEE, reads
  // back in small letters, while the class keeps the spelling it was added with.
  EXPECT_EQ(assignments[0].teacher, "ann.lee");
  EXPECT_EQ(assignments[0].className, "5B");
}

TEST_F(FolderDirectoryTest, UnknownTeachersAndClasses) {
  ASSERT_TRUE(directory_->AddClass({"5B", "ABCDEFGH"}).ok());
  EXPECT_EQ(directory_->Assign("nobody", "5B").outcome, Outcome::NotThere);
  EXPECT_EQ(directory_->SetPassphraseHash("nobody", "h").outcome, Outcome::NotThere);
  EXPECT_EQ(directory_->RemoveTeacher("nobody").outcome, Outcome::NotThere);
  ASSERT_TRUE(directory_->AddTeacher({"ann", "h"}).ok());
  // The teacher exists by now, so the missing class alone gives the answer. In the next check both
  // exist and only the assignment between them is missing.
  EXPECT_EQ(directory_->Assign("ann", "6A").outcome, Outcome::NotThere);
  EXPECT_EQ(directory_->Unassign("ann", "5B").outcome, Outcome::NotThere);
  EXPECT_EQ(directory_->RemoveClass("6A").outcome, Outcome::NotThere);
}

TEST_F(FolderDirectoryTest, RemovingTakesWhatBelongsToIt) {
  ASSERT_TRUE(directory_->AddClass({"5B", "ABCDEFGH"}).ok());
  ASSERT_TRUE(directory_->AddClass({"6A", "HGFEDCBA"}).ok());
  ASSERT_TRUE(directory_->AddTeacher({"ann", "h"}).ok());
  ASSERT_TRUE(directory_->AddTeacher({"bo", "h"}).ok());
  // Two teachers by two classes make four assignments. Removing 5B takes two of them and removing
  // bo takes his remaining one, which leaves ann with 6A.
  for (const char* who : {"ann", "bo"}) {
    for (const char* which : {"5B", "6A"}) ASSERT_TRUE(directory_->Assign(who, which).ok());
  }
  ASSERT_TRUE(directory_->ReplaceRoster("5B", {{"LEE", "ANN", "Ann Lee", ""}}).ok());
  ASSERT_TRUE(directory_->RemoveClass("5b").ok());
  ASSERT_TRUE(directory_->RemoveTeacher("BO").ok());
  std::vector<school::Assignment> assignments;
  ASSERT_TRUE(directory_->Assignments(assignments).ok());
  ASSERT_EQ(assignments.size(), 1u);
  EXPECT_EQ(assignments[0].teacher + " " + assignments[0].className, "ann 6A");
  std::optional<std::vector<school::RosterPupil>> roster;
  // A class without a list is no error: the answer is ok and the optional holds no value.
  ASSERT_TRUE(directory_->Roster("5B", roster).ok());
  EXPECT_FALSE(roster.has_value());
}

TEST_F(FolderDirectoryTest, AnotherReaderSeesEveryChangeAtOnce) {
  const auto reader = Another();
  ASSERT_NE(reader, nullptr);
  std::optional<std::vector<school::RosterPupil>> roster;
  // The class itself has not been added yet, and the answer is still ok with no list.
  ASSERT_TRUE(reader->Roster("5B", roster).ok());
  EXPECT_FALSE(roster.has_value());  // no list yet
  ASSERT_TRUE(directory_->AddClass({"5B", "ABCDEFGH"}).ok());
  ASSERT_TRUE(directory_->ReplaceRoster("5B", {{"LEE", "ANN", "Ann\tLee\n", "pinhash"}, {"KIM", "BO", "", ""}}).ok());
  ASSERT_TRUE(reader->Roster("5b", roster).ok());
  ASSERT_TRUE(roster.has_value());
  ASSERT_EQ(roster->size(), 2u);
  EXPECT_EQ((*roster)[0].shown, "Ann Lee ");  // what would break a line of the table is blanked
  EXPECT_EQ((*roster)[0].pinHash, "pinhash");
  ASSERT_TRUE(directory_->SetClassCode("5B", "KKKKKKKK").ok());
  school::ClassEntry entry;
  ASSERT_TRUE(reader->FindClass("5B", entry).ok());
  EXPECT_EQ(entry.code, "KKKKKKKK");
  // The names are given in small letters but stored in capitals, so removal matches without case.
  // The second try finds nothing left to remove.
  ASSERT_TRUE(directory_->RemoveFromRoster("5B", "lee", "ann").ok());
  EXPECT_EQ(directory_->RemoveFromRoster("5B", "lee", "ann").outcome, Outcome::NotThere);
  ASSERT_TRUE(reader->Roster("5B", roster).ok());
  EXPECT_EQ(roster->size(), 1u);
  ASSERT_TRUE(directory_->ReplaceRoster("5B", {}).ok());
  ASSERT_TRUE(reader->Roster("5B", roster).ok());
  EXPECT_TRUE(roster.has_value() && roster->empty());  // an empty list is still a list
}

TEST_F(FolderDirectoryTest, AClassListStoredWithItsPinsHashed) {
  ASSERT_TRUE(directory_->AddClass({"5B", "ABCDEFGH"}).ok());
  const school::RosterReading reading =
      school::ReadRosterCsv("last_name,first_name,pin\nLee,Ann,1234\nKim,Bo,\n", nullptr);
  school::TypedRoster typed;
  ASSERT_TRUE(school::TypeClassList(*directory_, "5B", reading, typed).ok());
  school::RosterChange change;
  ASSERT_TRUE(school::StoreClassList(*directory_, "5B", typed.pupils, change).ok());
  EXPECT_EQ(change.added, 2);
  ASSERT_TRUE(school::StoreClassList(*directory_, "5B", {typed.pupils[0]}, change).ok());
  // The second list holds Ann alone, so the kept and the taken off together account for both
  // pupils of the first.
  EXPECT_EQ(change.kept + change.takenOff, 2);

  std::optional<std::vector<school::RosterPupil>> roster;
  ASSERT_TRUE(Another()->Roster("5B", roster).ok());
  const school::RosterPupil& ann = (*roster)[0];
  EXPECT_EQ(ann.pinHash.find("1234"), std::string::npos);
  std::string key;
  ASSERT_TRUE(directory_->SchoolKey(key).ok());
  // The class name goes into the hash with its case folded, so "5b" matches a PIN stored under
  // "5B", while the same PIN under "6A" does not.
  EXPECT_TRUE(school::PinMatches(key, "5b", ann, "1234"));
  EXPECT_FALSE(school::PinMatches(key, "5B", ann, "1235"));
  EXPECT_FALSE(school::PinMatches(key, "6A", ann, "1234"));
  EXPECT_FALSE(school::PinMatches(key, "5B", typed.pupils[1], ""));  // no PIN: none matches
}

TEST_F(FolderDirectoryTest, TheSchoolKeyIsMadeOnceAndKept) {
  std::string first;
  std::string again;
  ASSERT_TRUE(directory_->SchoolKey(first).ok());
  ASSERT_TRUE(Another()->SchoolKey(again).ok());
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first, again);
}

TEST_F(FolderDirectoryTest, AChangeWaitsForTheOthersThenGivesUp) {
  std::string reason;
  // The last argument is how long a change waits for the lock, in milliseconds. It is kept short
  // because the test sits out the whole wait.
  const auto impatient = school::FolderDirectory::Open(dir_, false, reason, 200);
  ASSERT_NE(impatient, nullptr);
  test_support::LockHolder other(dir_ + "/.school/lock");
  ASSERT_TRUE(other.Holding());
  const school::Answer refused = impatient->AddClass({"5B", "ABCDEFGH"});
  EXPECT_EQ(refused.outcome, Outcome::Unavailable);
  EXPECT_EQ(refused.reason, "the school's lock was not had within 200 ms");
  std::vector<school::ClassEntry> classes;
  EXPECT_TRUE(impatient->Classes(classes).ok());  // reading takes no turn
  other.LetGo();
  // Success, and not AlreadyThere, shows that the refused attempt had stored nothing. The same
  // object works again once the lock is free.
  EXPECT_TRUE(impatient->AddClass({"5B", "ABCDEFGH"}).ok());
}

TEST_F(FolderDirectoryTest, ListsOnlyUnderNamesThatAreClassNames) {
  std::optional<std::vector<school::RosterPupil>> roster;
  // Seen from .school/rosters, "../../escape" would be a file called escape directly in dir_,
  // which is the path checked after the loop.
  for (const char* name : {"../../escape", "a/b", ".."}) {
    EXPECT_EQ(directory_->ReplaceRoster(name, {{"LEE", "ANN", "", ""}}).outcome, Outcome::NotThere) << name;
    EXPECT_EQ(directory_->Roster(name, roster).outcome, Outcome::NotThere) << name;
    EXPECT_EQ(directory_->RemoveFromRoster(name, "LEE", "ANN").outcome, Outcome::NotThere) << name;
  }
  EXPECT_FALSE(fs::exists(dir_ + "/escape"));
  EXPECT_TRUE(fs::is_empty(dir_ + "/.school/rosters"));
  // A hand-edited table's row that no check would let in is passed over.
  std::ofstream(dir_ + "/.school/classes") << "calcuvane-school classes 1\n5B\tABCDEFGH\n../x\tABCDEFGH\nbroken\n";
  std::vector<school::ClassEntry> classes;
  ASSERT_TRUE(directory_->Classes(classes).ok());
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0].name, "5B");
}

TEST(FolderDirectoryOpen, RefusesWhatIsNoSchool) {
  std::string reason;
  // Leave to create covers the school's folder only: the directory that is to hold it must exist
  // already.
  EXPECT_EQ(school::FolderDirectory::Open("/nonexistent/school", true, reason), nullptr);
  char name[] = "/tmp/school-open-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  EXPECT_EQ(school::FolderDirectory::Open(name, false, reason), nullptr);
  EXPECT_NE(reason.find("no school"), std::string::npos);
  fs::create_symlink("/tmp", std::string(name) + "/.school");
  EXPECT_EQ(school::FolderDirectory::Open(name, true, reason), nullptr);  // a link is not the school's own folder
  // Removes the link itself and not the /tmp it points to.
  fs::remove_all(name);
}

TEST(SchoolSecrets, CodesHashesAndPins) {
  ASSERT_TRUE(school::StartSecrets());
  const std::string code = school::NewClassCode();
  ASSERT_EQ(code.size(), 8u);
  // These characters are easily mistaken for one another when a code is copied by hand.
  EXPECT_EQ(code.find_first_of("0O1IL"), std::string::npos);
  std::string lower = code;
  // tolower is defined only for unsigned char values and EOF, hence the inner cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_TRUE(school::SameCode(code, lower));
  EXPECT_TRUE(school::SameCode(code, " " + code + " "));
  EXPECT_FALSE(school::SameCode(code, code.substr(1)));
  EXPECT_FALSE(school::SameCode(code, ""));
  // The length of eight is right, so the 0 is the reason: one character outside the alphabet voids
  // the whole code and is not just skipped.
  EXPECT_EQ(school::NormalCode("abcd0fgh"), "");

  const std::string hash = school::HashPassphrase("correct horse");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(school::PassphraseMatches(hash, "correct horse"));
  EXPECT_FALSE(school::PassphraseMatches(hash, "correct horsE"));

  const std::string key = school::NewSchoolKey();
  const std::string pin = school::PinHash(key, "5B", "LEE", "ANN", "1234");
  EXPECT_EQ(pin.find("1234"), std::string::npos);
  // The PIN's hash has no random part: equal key, class, names and PIN must give an equal hash, or
  // a typed PIN could not be compared. A change of name or key changes it.
  EXPECT_EQ(pin, school::PinHash(key, "5b", "LEE", "ANN", "1234"));
  EXPECT_NE(pin, school::PinHash(key, "5B", "LEE", "ANNA", "1234"));
  EXPECT_NE(pin, school::PinHash(school::NewSchoolKey(), "5B", "LEE", "ANN", "1234"));
}

}  // namespace
