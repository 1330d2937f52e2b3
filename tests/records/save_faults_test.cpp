// The save under faults: every file operation it makes fails in turn, and the
// tutor is stopped dead before each of them. "studat.dat" must always hold
// the old records or the new ones in full, and a failed save must leave no
// temporary file and tell the pupil.
//
// The faults sit at the edge of the host file services the folder store
// uses: this test is linked with every one of them wrapped (see
// CMakeLists.txt), so the tutor's own code runs unchanged.
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host_files.h"
#include "records/folder_files.h"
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
#define SERVICE(name) "_ZN7records12folder_files" name
using platform::HostLock;
int RealOpenToRead(const std::string&)
    REAL(SERVICE("10OpenToReadERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
long RealRead(int, void*, std::size_t) REAL(SERVICE("4ReadEiPvm"));
int RealCreateTemporary(const std::string&, char (&)[16])
    REAL(SERVICE("15CreateTemporaryERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERA16_c"));
bool RealWriteAll(int, const std::uint8_t*, std::size_t) REAL(SERVICE("8WriteAllEiPKhm"));
bool RealSyncToDisk(int) REAL(SERVICE("10SyncToDiskEi"));
bool RealClose(int) REAL(SERVICE("5CloseEi"));
bool RealRename(const std::string&, const std::string&)
    REAL(SERVICE("6RenameERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES8_"));
bool RealRemove(const std::string&) REAL(SERVICE("6RemoveERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
bool RealSyncFolder(const std::string&)
    REAL(SERVICE("10SyncFolderERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
HostLock RealLockHostFile(const std::string&, int)
    REAL("_ZN8platform12LockHostFileERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEi");

int WrapOpenToRead(const std::string&)
    WRAP(SERVICE("10OpenToReadERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
long WrapRead(int, void*, std::size_t) WRAP(SERVICE("4ReadEiPvm"));
int WrapCreateTemporary(const std::string&, char (&)[16])
    WRAP(SERVICE("15CreateTemporaryERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERA16_c"));
bool WrapWriteAll(int, const std::uint8_t*, std::size_t) WRAP(SERVICE("8WriteAllEiPKhm"));
bool WrapSyncToDisk(int) WRAP(SERVICE("10SyncToDiskEi"));
bool WrapClose(int) WRAP(SERVICE("5CloseEi"));
bool WrapRename(const std::string&, const std::string&)
    WRAP(SERVICE("6RenameERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES8_"));
bool WrapRemove(const std::string&) WRAP(SERVICE("6RemoveERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
bool WrapSyncFolder(const std::string&)
    WRAP(SERVICE("10SyncFolderERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
HostLock WrapLockHostFile(const std::string&, int)
    WRAP("_ZN8platform12LockHostFileERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEi");

int WrapOpenToRead(const std::string& path) { return Hit() ? -1 : RealOpenToRead(path); }
long WrapRead(int fd, void* buffer, std::size_t bytes) { return Hit() ? 0 : RealRead(fd, buffer, bytes); }
int WrapCreateTemporary(const std::string& folder, char (&name)[16]) {
  return Hit() ? -1 : RealCreateTemporary(folder, name);
}
bool WrapWriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  // A failing disk write gets part of the bytes out.
  if (!Hit()) return RealWriteAll(fd, bytes, count);
  RealWriteAll(fd, bytes, count / 2);
  return false;
}
bool WrapSyncToDisk(int fd) { return Hit() ? false : RealSyncToDisk(fd); }
bool WrapClose(int fd) {
  if (!Hit()) return RealClose(fd);
  RealClose(fd);  // the descriptor is gone either way; the close reports failure
  return false;
}
bool WrapRename(const std::string& from, const std::string& to) { return Hit() ? false : RealRename(from, to); }
bool WrapRemove(const std::string& path) { return Hit() ? false : RealRemove(path); }
HostLock WrapLockHostFile(const std::string& path, int timeoutMs) {
  return Hit() ? nullptr : RealLockHostFile(path, timeoutMs);
}
// The folder's sync comes after the rename: the new records are in place but
// may not last, and the pupil is told.
bool WrapSyncFolder(const std::string& folder) { return Hit("folder sync") ? false : RealSyncFolder(folder); }

namespace records_test {
namespace {

records::StudentRecord& currentRecord = records::state.currentRecord;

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
    records::state.topicsRunSinceSignIn = records::TopicBit(0);  // John practised the first topic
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
