// The save under faults: every file operation it makes fails in turn, and the
// tutor is stopped dead before each of them. "studat.dat" must always hold
// the old records or the new ones in full, and a failed save must leave no
// temporary file and tell the pupil.
//
// The faults sit at the edge of the platform's DOS services: this test is
// linked with every file service the save uses wrapped (see CMakeLists.txt),
// so the tutor's own code runs unchanged.
#include <sys/wait.h>
#include <unistd.h>

#include "platform/machine.h"
#include "student_file_fixture.h"

namespace {

// What the wrappers do at the chosen operation.
enum class Fault { None, Fail, Stop };
Fault fault = Fault::None;
int faultAt = 0;                // the operation to hit, counted from 1
int operations = 0;             // operations seen since the count was reset
const char* hitName = nullptr;  // the operation hit last

bool Hit(const char* name = "") {
  if (fault == Fault::None || ++operations != faultAt) return false;
  hitName = name;
  if (fault == Fault::Stop) ::_exit(0);  // the power goes: no handler, no flush
  return true;
}

}  // namespace

// The real services and their wrapped names (the linker's --wrap).
#define REAL(name) __asm__("__real_" name)
#define WRAP(name) __asm__("__wrap_" name)
dos::File RealCreateTemporary(char*) REAL("_ZN3dos15CreateTemporaryEPc");
dos::File RealOpen(const char*, const char*) REAL("_ZN3dos4OpenEPKcS1_");
std::size_t RealRead(dos::FileHandle*, void*, std::size_t) REAL("_ZN3dos4ReadEPNS_10FileHandleEPvm");
std::size_t RealWrite(dos::FileHandle*, const void*, std::size_t) REAL("_ZN3dos5WriteEPNS_10FileHandleEPKvm");
bool RealSyncToDisk(dos::FileHandle*) REAL("_ZN3dos10SyncToDiskEPNS_10FileHandleE");
bool RealClose(dos::File&) REAL("_ZN3dos5CloseERSt10unique_ptrINS_10FileHandleENS_10FileCloserEE");
bool RealRename(const char*, const char*) REAL("_ZN3dos6RenameEPKcS1_");
bool RealRemove(const char*) REAL("_ZN3dos6RemoveEPKc");
dos::SharedLock RealLockShared(const char*, int) REAL("_ZN3dos10LockSharedEPKci");
bool RealSyncFolderOf(const char*) REAL("_ZN3dos12SyncFolderOfEPKc");

dos::File WrapCreateTemporary(char* name) WRAP("_ZN3dos15CreateTemporaryEPc");
dos::File WrapOpen(const char* name, const char* mode) WRAP("_ZN3dos4OpenEPKcS1_");
std::size_t WrapRead(dos::FileHandle*, void*, std::size_t) WRAP("_ZN3dos4ReadEPNS_10FileHandleEPvm");
std::size_t WrapWrite(dos::FileHandle*, const void*, std::size_t) WRAP("_ZN3dos5WriteEPNS_10FileHandleEPKvm");
bool WrapSyncToDisk(dos::FileHandle*) WRAP("_ZN3dos10SyncToDiskEPNS_10FileHandleE");
bool WrapClose(dos::File&) WRAP("_ZN3dos5CloseERSt10unique_ptrINS_10FileHandleENS_10FileCloserEE");
bool WrapRename(const char*, const char*) WRAP("_ZN3dos6RenameEPKcS1_");
bool WrapRemove(const char*) WRAP("_ZN3dos6RemoveEPKc");
dos::SharedLock WrapLockShared(const char*, int) WRAP("_ZN3dos10LockSharedEPKci");
bool WrapSyncFolderOf(const char*) WRAP("_ZN3dos12SyncFolderOfEPKc");

dos::File WrapCreateTemporary(char* name) { return Hit() ? nullptr : RealCreateTemporary(name); }
dos::File WrapOpen(const char* name, const char* mode) { return Hit() ? nullptr : RealOpen(name, mode); }
std::size_t WrapRead(dos::FileHandle* file, void* buffer, std::size_t bytes) {
  return Hit() ? 0 : RealRead(file, buffer, bytes);
}
std::size_t WrapWrite(dos::FileHandle* file, const void* buffer, std::size_t bytes) {
  // A failing disk write gets part of the bytes out.
  return Hit() ? RealWrite(file, buffer, bytes / 2) : RealWrite(file, buffer, bytes);
}
bool WrapSyncToDisk(dos::FileHandle* file) { return Hit() ? false : RealSyncToDisk(file); }
bool WrapClose(dos::File& file) {
  if (!Hit()) return RealClose(file);
  RealClose(file);  // the handle is gone either way; the close reports failure
  return false;
}
bool WrapRename(const char* from, const char* to) { return Hit() ? false : RealRename(from, to); }
bool WrapRemove(const char* name) { return Hit() ? false : RealRemove(name); }
dos::SharedLock WrapLockShared(const char* name, int timeoutMs) {
  return Hit() ? nullptr : RealLockShared(name, timeoutMs);
}
// The folder's sync comes after the rename: the new records are in place but
// may not last, and the pupil is told.
bool WrapSyncFolderOf(const char* name) { return Hit("folder sync") ? false : RealSyncFolderOf(name); }

namespace records_test {
namespace {

using records::currentRecord;

class SaveFaultTest : public StudentFileTest {
 protected:
  void TearDown() override {
    fault = Fault::None;
    StudentFileTest::TearDown();
  }

  // Two pupils on file; the save replaces the second.
  void StoreTwoPupils() {
    oldFile_ = Join({BytesOf(Pupil("Ann", "Lee", 4, 4)), BytesOf(Pupil("John", "Smith", 1, 1))});
    newFile_ = Join({BytesOf(Pupil("Ann", "Lee", 4, 4)), BytesOf(Pupil("John", "Smith", 10, 8))});
    WriteStudentFile(oldFile_);
    currentRecord = Pupil("John", "Smith", 10, 8);
    records::topicsRunSinceSignIn = records::TopicBit(0);  // John practised the first topic
  }

  // The number of file operations a whole save makes.
  int OperationsOfASave() {
    StoreTwoPupils();
    fault = Fault::Fail;
    faultAt = 1000;
    operations = 0;
    EXPECT_EQ(records::SaveStudentRecord(), 1);
    fault = Fault::None;
    EXPECT_EQ(StudentFile(), newFile_);
    return operations;
  }

  Bytes oldFile_, newFile_;
};

TEST_F(SaveFaultTest, EveryFailingOperationLeavesTheOldFileOrTheNewOneAndNoTemporaryFile) {
  const int total = OperationsOfASave();
  ASSERT_GE(total, 9) << "lock, open, read, create, write, sync, close, rename, folder sync";
  for (int k = 1; k <= total; ++k) {
    SCOPED_TRACE("operation " + std::to_string(k) + " of " + std::to_string(total) + " fails");
    StoreTwoPupils();
    const std::size_t consoleBefore = Console().size();
    fault = Fault::Fail;
    faultAt = k;
    operations = 0;
    hitName = nullptr;
    const int saved = records::SaveStudentRecord();
    fault = Fault::None;
    const Bytes after = StudentFile();
    if (hitName && std::string(hitName) == "folder sync") {
      EXPECT_EQ(saved, 0);
      EXPECT_EQ(after, newFile_);
      EXPECT_NE(Console().find("Unable to open file studat.\n", consoleBefore), std::string::npos);
    } else if (saved) {
      // Only the read that finds the end may fail unnoticed: its failure looks like the end.
      EXPECT_EQ(after, newFile_);
    } else {
      EXPECT_EQ(after, oldFile_) << "the old file byte for byte";
      EXPECT_NE(Console().find("Unable to open file ", consoleBefore), std::string::npos);
    }
    EXPECT_TRUE(TemporaryFiles().empty());
  }
}

TEST_F(SaveFaultTest, AFailedSaveRemovesItsTemporaryFile) {
  const int total = OperationsOfASave();
  // The rename comes before the folder's sync, the last operation: failing it
  // leaves the temporary file to remove.
  StoreTwoPupils();
  fault = Fault::Fail;
  faultAt = total - 1;
  operations = 0;
  EXPECT_EQ(records::SaveStudentRecord(), 0);
  fault = Fault::None;
  EXPECT_EQ(StudentFile(), oldFile_);
  EXPECT_TRUE(TemporaryFiles().empty());
  EXPECT_NE(Console().find("Unable to open file studat.\n"), std::string::npos);
}

TEST_F(SaveFaultTest, StoppedBeforeAnyOperationTheFileIsNeverMissingShortOrMixed) {
  const int total = OperationsOfASave();
  for (int k = 1; k <= total + 1; ++k) {
    SCOPED_TRACE("stopped before operation " + std::to_string(k));
    StoreTwoPupils();
    for (const std::string& name : TemporaryFiles()) std::filesystem::remove(PathOf(name.c_str()));
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      fault = Fault::Stop;
      faultAt = k;
      operations = 0;
      records::SaveStudentRecord();
      ::_exit(1);  // the save ran to its end
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const Bytes after = StudentFile();
    if (WEXITSTATUS(status) == 1)
      EXPECT_EQ(after, newFile_);
    else
      EXPECT_TRUE(after == oldFile_ || after == newFile_) << after.size() << " bytes";
  }
}

}  // namespace
}  // namespace records_test
