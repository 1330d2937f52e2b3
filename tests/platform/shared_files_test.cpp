// Files several programs share: the lock through which they take turns, the
// folder's listing and sync, and which file a DOS name really reaches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lock_holder.h"
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "test_machine.h"

namespace {

using Clock = std::chrono::steady_clock;

// The front end's side of the lock, heard in order.
class LockWatchingFrontEnd : public platform::ScriptedFrontEnd {
 public:
  // Both calls append to one string, so a comparison checks the order as well as the names.
  void SharedLockTaken(const char* name) override { heard += std::string("taken ") + name + ";"; }
  void SharedLockReleasing(const char* name) override { heard += std::string("releasing ") + name + ";"; }
  std::string heard;
};

TEST(SharedLock, IsMadeWhenMissingKeptAfterwardsAndTheFrontEndHearsOfIt) {
  test_support::TestMachine machine;
  LockWatchingFrontEnd front;
  platform::MachineConfig config;
  config.directory = machine.Dir().string();
  // Powers the machine on again in the same directory, now with the listening front end.
  // machine.FileNames() therefore still shows the files this lock creates.
  platform::PowerOn(front, config);
  {
    // The hold lasts as long as this object. Its end at the closing brace is what the front end
    // hears as "releasing".
    const dos::SharedLock lock = dos::LockShared("STUDAT.LCK", 1000);
    ASSERT_TRUE(lock);
    EXPECT_EQ(front.heard, "taken STUDAT.LCK;");
  }
  EXPECT_EQ(front.heard, "taken STUDAT.LCK;releasing STUDAT.LCK;");
  EXPECT_EQ(machine.FileNames(), (std::vector<std::string>{"PAK", "STUDAT.LCK"})) << "never removed";
  EXPECT_TRUE(dos::LockShared("studat.lck", 1000)) << "the same file, whatever the case";
  EXPECT_EQ(machine.FileNames(), (std::vector<std::string>{"PAK", "STUDAT.LCK"}));
}

TEST(SharedLock, HeldByAnotherProgramItIsNotHadWithinTheWaitAndIsHadOnceLetGo) {
  test_support::TestMachine machine;
  test_support::LockHolder other(machine.Dir() / "studat.lck");
  ASSERT_TRUE(other.Holding());
  // Two clocks are compared: the virtual ticks must stand still while the host's steady clock runs
  // through the wait.
  const double ticksBefore = machine.Front().Ticks();
  const auto start = Clock::now();
  EXPECT_FALSE(dos::LockShared("studat.lck", 200));
  // The start was noted before the call, so the measured time includes the whole wait and cannot
  // come out shorter than a wait of 200 ms.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200)) << "tried for the whole wait";
  EXPECT_EQ(machine.Front().Ticks(), ticksBefore) << "a wait for the lock moves no virtual clock";
  other.LetGo();
  EXPECT_TRUE(dos::LockShared("studat.lck", 200));
}

TEST(SharedLock, IsLetGoWhenTheHoldGoesSoThatAnotherProgramHasIt) {
  test_support::TestMachine machine;
  { const dos::SharedLock lock = dos::LockShared("studat.lck", 200); }
  // If the block above had not given up its hold at the brace, this holder could not get the file.
  test_support::LockHolder other(machine.Dir() / "studat.lck");
  EXPECT_TRUE(other.Holding());
}

TEST(SharedLock, ThreadsOfOneProgramTakeTurnsToo) {
  test_support::TestMachine machine;
  dos::SharedLock first = dos::LockShared("studat.lck", 200);
  ASSERT_TRUE(first);
  // Starts as true, so the false expected below must come from the thread. The join makes it safe
  // to read here.
  bool had = true;
  std::thread([&] { had = dos::LockShared("studat.lck", 100) != nullptr; }).join();
  EXPECT_FALSE(had) << "a record lock alone would let a second thread of the same program in";
  // The thread may ask before or after the reset on the next line. Either order succeeds, since
  // its wait of 5 seconds leaves ample time for the release.
  std::thread later([&] { had = dos::LockShared("studat.lck", 5000) != nullptr; });
  first.reset();
  later.join();
  EXPECT_TRUE(had);
}

TEST(SharedLock, ATestMayShortenTheWait) {
  test_support::TestMachine machine;
  test_support::LockHolder other(machine.Dir() / "studat.lck");
  ASSERT_TRUE(other.Holding());
  ::setenv("CALCUVANE_LOCK_WAIT_MS", "50", 1);
  const auto start = Clock::now();
  EXPECT_FALSE(dos::LockShared("studat.lck", 60000));
  ::unsetenv("CALCUVANE_LOCK_WAIT_MS");
  // The environment's 50 ms must win over the 60000 ms of the call. A limit of 30 seconds leaves
  // room for a slow host yet lies well below the full minute.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
}

TEST(DosFolders, FindFilesMatchesTheLastPartWithoutRegardToCase) {
  test_support::TestMachine machine;
  // STMPAB12C has five characters after STMP, one too few for six question marks, but it does
  // match stmp*.
  for (const char* name : {"STMPAB12CD", "stmpzz99yy", "STMPAB12C", "STMP_notes.txt", "studat.dat", "PAK/STMP000000"})
    machine.WriteFile(name, "x");
  // FOLDER has six letters, so this name fits both STMP patterns. It is missing from the results
  // because it is a folder.
  std::filesystem::create_directory(machine.Dir() / "STMPFOLDER");
  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"STMP??????", {"STMPAB12CD", "stmpzz99yy"}},
      {"stmp*", {"STMPAB12C", "STMPAB12CD", "STMP_notes.txt", "stmpzz99yy"}},
      {"*.DAT", {"studat.dat"}},
      {"pak\\STMP??????", {"pak\\STMP000000"}},
      {"NOTHERE\\*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::FindFiles(c.pattern), c.names) << c.pattern;
  EXPECT_TRUE(dos::SyncFolderOf("studat.dat"));
  EXPECT_TRUE(dos::SyncFolderOf("PAK\\STMP000000"));
  // There is no folder to sync, and that is reported even though a file named studat.dat exists
  // elsewhere.
  EXPECT_FALSE(dos::SyncFolderOf("NOTHERE\\studat.dat"));
}

TEST(DosFolders, ANameIsComparedByTheFileItReaches) {
  test_support::TestMachine machine;
  machine.WriteFile("PAK/printer.pd", "x");
  const struct {
    const char* name;
    // False removes the file first: two names must compare equal even when neither reaches a file
    // yet, as before a first save.
    bool existing;  // studat.dat is there
    bool sameAsStudentFile;
    // PAK itself is not inside PAK, nor is PAKX\a, which only begins with the same letters.
    // PAK\SUB\..\X is inside although SUB does not exist.
    bool insidePak;
  } cases[] = {
      {"studat.dat", true, true, false},    {"STUDAT.DAT", true, true, false},
      {".\\Studat.Dat", true, true, false}, {"pak\\..\\studat.dat", true, true, false},
      {"STUDAT.DAT", false, true, false},   {"pak\\..\\STUDAT.dat", false, true, false},
      {"studat.lck", true, false, false},   {"PAK\\PRINTER.PD", true, false, true},
      {"pak\\new.txt", true, false, true},  {"PAK\\SUB\\..\\X", true, false, true},
      {"PAK", true, false, false},          {"PAKX\\a", true, false, false},
      {"PRN", true, false, false},          {"report.txt", true, false, false},
  };
  for (const auto& c : cases) {
    if (c.existing)
      machine.WriteFile("studat.dat", "records");
    else
      std::filesystem::remove(machine.Dir() / "studat.dat");
    EXPECT_EQ(dos::NamesSameFile(c.name, "studat.dat"), c.sameAsStudentFile) << c.name;
    EXPECT_EQ(dos::NamesInsideFolder(c.name, "PAK"), c.insidePak) << c.name;
  }
  // The two names have nothing in common, so they can be equal only if the link is followed.
  std::filesystem::create_symlink(machine.Dir() / "studat.dat", machine.Dir() / "linked.txt");
  machine.WriteFile("studat.dat", "records");
  EXPECT_TRUE(dos::NamesSameFile("linked.txt", "studat.dat")) << "a link reaches the file itself";
}

}  // namespace
