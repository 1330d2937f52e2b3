// Records a classroom shares: a save meets the saves of other tutors on the
// same folder through the lock, keeps what they stored, and cleans up after
// a save that died; the tutor's own files are never a printer.
#include <stdlib.h>

#include "formats/printer_description.h"
#include "lock_holder.h"
#include "printing/printing.h"
#include "student_file_fixture.h"
#include "text_form.h"

namespace records_test {
namespace {

records::StudentRecord& currentRecord = records::state.currentRecord;

void SetTopic(records::StudentRecord& record, int category, int level, std::int16_t tried, std::int16_t correct) {
  record.topicTried[category - 1][level - 1] = tried;
  record.topicCorrect[category - 1][level - 1] = correct;
  record.topicDate[category - 1][level - 1] = {2026, 5, 1};
}

// Ann signs in on this computer with what the file holds now.
void SignInAnn() {
  currentRecord = Pupil("Ann", "Lee");
  records::state.topicsRunSinceSignIn = 0;
  records::FindStudentRecord();
}

class SharedRecordsTest : public StudentFileTest {
 protected:
  void TearDown() override {
    ::unsetenv("CALCUVANE_LOCK_WAIT_MS");
    StudentFileTest::TearDown();
  }

  // PAK\printer.pd: plain text to the named device.
  void DescribePrinterWritingTo(const std::string& device) {
    std::filesystem::create_directories(PathOf("PAK"));
    std::string quoted;  // the text form escapes a backslash with one
    for (char c : device) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    printing::PrinterDescription description;
    std::string error;
    ASSERT_TRUE(printer_description::ParseTextForm("printerName \"Plain\"\nunitsPerInch 10\ndeviceName \"" + quoted +
                                                       "\"\nmoveSequence \" \"\nfont \"Pica\" 10 \"\"\n",
                                                   description, error))
        << error;
    std::uint8_t bytes[printing::kDescriptionBytes];
    printing::EncodePrinterDescription(description, bytes);
    std::ofstream(PathOf("PAK/printer.pd"), std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes);
  }
};

TEST_F(SharedRecordsTest, TheSamePupilOnTwoComputersKeepsTheTopicsOfBoth) {
  const records::StudentRecord bob = Pupil("Bob", "Ray", 3, 2);
  WriteStudentFile(Join({BytesOf(Pupil("Ann", "Lee", 4, 1)), BytesOf(bob)}));
  SignInAnn();
  // Meanwhile Ann, signed in on another computer, practised Subtracting Like
  // Fractions and did Adding Like Fractions again.
  records::StudentRecord elsewhere = Pupil("Ann", "Lee", 10, 10);
  SetTopic(elsewhere, 2, 1, 8, 6);
  WriteStudentFile(Join({BytesOf(elsewhere), BytesOf(bob)}));

  records::StorePracticeResult(1, 2, 5, 5, {2026, 6, 1});  // here: Adding Unlike Fractions
  ASSERT_EQ(records::SaveStudentRecord(), 1);
  records::StudentRecord both = elsewhere;
  both.topicTried[0][1] = 5;
  both.topicCorrect[0][1] = 5;
  both.topicDate[0][1] = {2026, 6, 1};
  EXPECT_EQ(StudentFile(), Join({BytesOf(both), BytesOf(bob)})) << "nothing of either computer lost";
  EXPECT_EQ(BytesOf(currentRecord), BytesOf(both)) << "the report shows the whole record";

  // A topic run here again wins over the other computer's, the rest stays.
  records::StorePracticeResult(1, 1, 2, 0, {2026, 6, 2});
  ASSERT_EQ(records::SaveStudentRecord(), 1);
  EXPECT_EQ(records::RecordAt(StudentFile().data(), 0).topicTried[0][0], 2);
  EXPECT_EQ(records::RecordAt(StudentFile().data(), 0).topicTried[1][0], 8);
}

TEST_F(SharedRecordsTest, APupilRemovedMeanwhileIsSavedWhole) {
  SignInAnn();
  records::StorePracticeResult(3, 2, 6, 3, {2026, 6, 1});
  const records::StudentRecord mine = currentRecord;
  WriteStudentFile(BytesOf(Pupil("Bob", "Ray")));
  ASSERT_EQ(records::SaveStudentRecord(), 1);
  EXPECT_EQ(StudentFile(), Join({BytesOf(Pupil("Bob", "Ray")), BytesOf(mine)}));
}

TEST_F(SharedRecordsTest, ASaveRemovesWhatSavesThatDiedLeftAndNothingElse) {
  WriteStudentFile(BytesOf(Pupil("Bob", "Ray")));
  for (const char* name : {"STMPAB12CD", "stmp000000", "STMP_notes.txt", "STMPABC"}) {
    std::ofstream(PathOf(name)) << "records of a save that died";
  }
  SignInAnn();
  ASSERT_EQ(records::SaveStudentRecord(), 1);
  std::vector<std::string> left = TemporaryFiles();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"STMPABC", "STMP_notes.txt"})) << "only names the save makes";
}

TEST_F(SharedRecordsTest, ALockHeldElsewhereBeyondTheWaitFailsTheSaveAndChangesNothing) {
  const Bytes before = Join({BytesOf(Pupil("Ann", "Lee", 4, 1)), BytesOf(Pupil("Bob", "Ray"))});
  WriteStudentFile(before);
  SignInAnn();
  records::StorePracticeResult(1, 1, 9, 9, {2026, 6, 1});
  std::ofstream(PathOf("STMPAB12CD")) << "left by a save that died";

  test_support::LockHolder other(PathOf("studat.lck"));
  ASSERT_TRUE(other.Holding());
  ::setenv("CALCUVANE_LOCK_WAIT_MS", "150", 1);
  EXPECT_EQ(records::SaveStudentRecord(), 0);
  EXPECT_NE(Console().find("Unable to open file studat.\n"), std::string::npos) << Console();
  EXPECT_EQ(StudentFile(), before) << "byte for byte";
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{"STMPAB12CD"}) << "not touched without the lock";

  // The tutor goes on; once the other save lets go, the next save gets through.
  other.LetGo();
  EXPECT_EQ(records::SaveStudentRecord(), 1);
  EXPECT_EQ(records::RecordAt(StudentFile().data(), 0).topicTried[0][0], 9);
  EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(SharedRecordsTest, ASignInWhileTheLockIsHeldReadsTheFileAsItStands) {
  WriteStudentFile(BytesOf(Pupil("Ann", "Lee", 4, 1)));
  test_support::LockHolder other(PathOf("studat.lck"));
  ASSERT_TRUE(other.Holding());
  ::setenv("CALCUVANE_LOCK_WAIT_MS", "50", 1);
  SignInAnn();
  EXPECT_EQ(currentRecord.topicTried[0][0], 4);
  EXPECT_EQ(Console(), "") << "no message: the pupil is found";
}

// A printer description whose device is one of the tutor's own files, or a
// file outside the tutor's folder.
class OwnFilePrinterTest : public SharedRecordsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OwnFilePrinterTest, IsRefusedAsAPrinterThatCannotBeUsed) {
  DescribePrinterWritingTo(GetParam());
  std::ofstream(PathOf("PAK/INFO.DAT")) << "#Info";
  const Bytes records = BytesOf(Pupil("Ann", "Lee", 4, 1));
  WriteStudentFile(records);
  std::ofstream(PathOf("studat.lck"));

  EXPECT_EQ(printing::OpenPrinterJob("PAK\\Printer"), -1);
  EXPECT_EQ(StudentFile(), records);
  EXPECT_EQ(std::filesystem::file_size(PathOf("studat.lck")), 0u);
  EXPECT_EQ(std::filesystem::file_size(PathOf("PAK/INFO.DAT")), 5u);
  EXPECT_EQ(std::filesystem::file_size(PathOf("PAK/printer.pd")), printing::kDescriptionBytes);
}

INSTANTIATE_TEST_SUITE_P(TutorFiles, OwnFilePrinterTest,
                         ::testing::Values("studat.dat", "STUDAT.DAT", ".\\Studat.Dat", "studat.lck", "STUDAT.LCK",
                                           "PAK\\INFO.DAT", "pak\\printer.pd", "PAK\\NEW.TXT", "pak\\..\\PAK\\x",
                                           // nor anything outside the tutor's folder
                                           "..\\OUT.TXT", "/tmp/OUT.TXT", "\\tmp\\OUT.TXT"));

TEST_F(SharedRecordsTest, APrinterFileBesideTheRecordsIsStillAPrinter) {
  DescribePrinterWritingTo("studat.txt");
  ASSERT_EQ(printing::OpenPrinterJob("PAK\\Printer"), 0);
  printing::ClosePrinterJob();
  EXPECT_TRUE(std::filesystem::exists(PathOf("studat.txt")));
}

}  // namespace
}  // namespace records_test
