// The student file: lookup by name, and the save that replaces or appends the
// pupil's record without ever losing the others.
#include "student_file_fixture.h"

namespace records_test {
namespace {

// A reference, not a copy, so the tests work on the program's own shared record: the lookup reads
// the typed names from it and overwrites it with what it finds, and the save writes it out. Each
// test therefore fills it before its first lookup or save.
records::StudentRecord& currentRecord = records::state.currentRecord;
using records::FindStudentRecord;
using records::SaveStudentRecord;

TEST_F(StudentFileTest, ANewPupilOnAMissingFileMakesAFileOfOneRecord) {
  currentRecord = Pupil("John", "Smith");
  EXPECT_EQ(FindStudentRecord(), 0);
  EXPECT_EQ(BytesOf(currentRecord), BytesOf(Pupil("John", "Smith"))) << "a new pupil keeps the names, all counts 0";
  EXPECT_EQ(SaveStudentRecord(), 1);
  EXPECT_EQ(StudentFile(), BytesOf(Pupil("John", "Smith")));
  // One record is 160 bytes with no header before it, so the file's length is a plain multiple of
  // 160.
  EXPECT_EQ(StudentFile().size(), 160u);
  EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(StudentFileTest, NamesMatchWithTheLettersAToZFoldedOnly) {
  struct Case {
    const char* storedFirst;
    const char* storedLast;
    const char* typedFirst;
    const char* typedLast;
    bool found;
  };
  const Case cases[] = {
      {"John", "Smith", "JOHN", "SMITH", true},
      {"John", "Smith", "john", "smith", true},
      {"John", "Smith", "Jon", "Smith", false},
      {"John", "Smith", "John", "Smithe", false},
      {"John", "Smith", "Smith", "John", false},
      {"Jo@", "Smith", "Jo`", "Smith", false},          // '@' and '`' differ by the case bit but are no letters
      {"Ren\xC9", "Smith", "Ren\xE9", "Smith", false},  // nor are letters beyond z
  };
  for (const Case& c : cases) {
    // The stored counts, 7 and 5, differ from the zeros of the typed record. The later comparison
    // thus shows that a match loads the stored record over the typed one, instead of only
    // reporting that the names agree.
    WriteStudentFile(BytesOf(Pupil(c.storedFirst, c.storedLast, 7, 5)));
    currentRecord = Pupil(c.typedFirst, c.typedLast);
    EXPECT_EQ(FindStudentRecord(), c.found ? 1 : 0) << c.typedFirst << " " << c.typedLast;
    if (c.found) {
      EXPECT_EQ(BytesOf(currentRecord), BytesOf(Pupil(c.storedFirst, c.storedLast, 7, 5)))
          << "the stored record, names in the case first stored";
    }
  }
}

TEST_F(StudentFileTest, APupilSignedInWithOtherLetterCaseIsReplacedNotAdded) {
  WriteStudentFile(BytesOf(Pupil("John", "Smith", 7, 5)));
  currentRecord = Pupil("JOHN", "SMITH");
  ASSERT_EQ(FindStudentRecord(), 1);
  // The result sets the topic's counts and does not add to them: the loaded 7 tried and 5 right
  // become 10 and 5, not 17 and 10. The lookup has to come first, since it puts the stored
  // spelling "John Smith" back into the record that is saved.
  records::StorePracticeResult(1, 1, 10, 5, {});
  ASSERT_EQ(SaveStudentRecord(), 1);
  EXPECT_EQ(StudentFile(), BytesOf(Pupil("John", "Smith", 10, 5)));
}

TEST_F(StudentFileTest, TwoPupilsWithOneLastNameAreTwoRecordsInTheOrderFirstSaved) {
  currentRecord = Pupil("John", "Smith", 1, 1);
  ASSERT_EQ(SaveStudentRecord(), 1);
  currentRecord = Pupil("Mary", "Smith", 2, 2);
  // Not finding Mary leaves the typed record alone, so her counts of 2 and 2 survive the lookup
  // and reach the file. A match on the last name alone would have loaded John's counts of 1 and 1.
  ASSERT_EQ(FindStudentRecord(), 0);
  ASSERT_EQ(SaveStudentRecord(), 1);
  EXPECT_EQ(StudentFile(), Join({BytesOf(Pupil("John", "Smith", 1, 1)), BytesOf(Pupil("Mary", "Smith", 2, 2))}));
}

TEST_F(StudentFileTest, ADuplicatePupilIsLoadedFirstAndBothCopiesReplaced) {
  const Bytes other = BytesOf(Pupil("Ann", "Lee", 4, 4));
  WriteStudentFile(Join({BytesOf(Pupil("John", "Smith", 1, 1)), other, BytesOf(Pupil("John", "Smith", 2, 2))}));
  currentRecord = Pupil("John", "Smith");
  ASSERT_EQ(FindStudentRecord(), 1);
  // The first copy has 1 tried and the second 2, so a 1 here shows that the lookup stops at the
  // first match.
  EXPECT_EQ(currentRecord.topicTried[0][0], 1);
  records::StorePracticeResult(1, 1, 9, 1, {});
  ASSERT_EQ(SaveStudentRecord(), 1);
  const Bytes pupil = BytesOf(Pupil("John", "Smith", 9, 1));
  // The save does not stop at the first match: both copies take 9 and 1 in their own places, and
  // Ann's record between them is unchanged. The duplicate is neither merged nor removed.
  EXPECT_EQ(StudentFile(), Join({pupil, other, pupil}));
}

TEST_F(StudentFileTest, ATrailingFragmentIsNeitherReadNorKept) {
  const Bytes ann = BytesOf(Pupil("Ann", "Lee", 4, 4));
  Bytes fragment(ann.begin(), ann.begin() + 70);  // Ann again, cut short
  // The file is 160 + 70 = 230 bytes. The save drops the 70 and puts Ann's new record at byte 160,
  // which gives 320. Appending after the fragment would shift her record off its 160-byte
  // boundary.
  WriteStudentFile(Join({BytesOf(Pupil("John", "Smith", 1, 1)), fragment}));
  currentRecord = Pupil("Ann", "Lee");
  EXPECT_EQ(FindStudentRecord(), 0);
  ASSERT_EQ(SaveStudentRecord(), 1);
  EXPECT_EQ(StudentFile(), Join({BytesOf(Pupil("John", "Smith", 1, 1)), BytesOf(Pupil("Ann", "Lee"))}));
  EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(StudentFileTest, NamesWithoutATerminatorAreReadAsTheirSixteenBytesAndKept) {
  records::StudentRecord unterminated = Pupil("", "", 3, 3);
  // Filling the whole field leaves no zero byte at its end, so code that read it as an ordinary C
  // string would run on into the bytes that follow.
  std::memset(unterminated.lastName, 'Q', sizeof unterminated.lastName);
  std::memset(unterminated.firstName, 'R', sizeof unterminated.firstName);
  WriteStudentFile(Join({BytesOf(unterminated), BytesOf(Pupil("John", "Smith", 1, 1))}));
  currentRecord = Pupil("John", "Smith");
  ASSERT_EQ(FindStudentRecord(), 1);
  // This save replaces only John's record, yet it rewrites the file, so the comparison below
  // proves that the unterminated record passes through byte for byte.
  ASSERT_EQ(SaveStudentRecord(), 1);
  EXPECT_EQ(StudentFile(), Join({BytesOf(unterminated), BytesOf(Pupil("John", "Smith", 1, 1))}));

  // The same sixteen letters typed with a terminator after fifteen are another pupil.
  currentRecord = Pupil("RRRRRRRRRRRRRRR", "QQQQQQQQQQQQQQQ");
  EXPECT_EQ(FindStudentRecord(), 0);
}

TEST_F(StudentFileTest, AnUnreadableFileIsNotFatalAndNotReplaced) {
  // A directory where the file should be: it opens but cannot be read or replaced.
  std::filesystem::create_directory(PathOf("studat.dat"));
  // The inner directory keeps the outer one from being empty, so a plain remove or a rename cannot
  // clear the path. Its survival is checked after the save.
  std::filesystem::create_directory(PathOf("studat.dat/inside"));
  currentRecord = Pupil("John", "Smith");
  EXPECT_EQ(FindStudentRecord(), 0);
  EXPECT_EQ(SaveStudentRecord(), 0);
  EXPECT_NE(Console().find("Unable to open file studat.\n"), std::string::npos) << Console();
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("studat.dat/inside")));
  EXPECT_TRUE(TemporaryFiles().empty());
}

}  // namespace
}  // namespace records_test

namespace records_test {
namespace {

TEST_F(StudentFileTest, AFileThatFailsWhileBeingReadIsNotReplaced) {
  // The file opens but its reading fails at once: the save must not take the
  // failure for the end of the file and write this pupil alone over it.
  std::filesystem::create_symlink("/proc/self/mem", PathOf("studat.dat"));
  currentRecord = Pupil("John", "Smith");
  EXPECT_EQ(SaveStudentRecord(), 0);
  EXPECT_NE(Console().find("Unable to open file studat.\n"), std::string::npos) << Console();
  // Renaming a finished temporary file onto the path would have put a regular file where the link
  // is.
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("studat.dat")));
  EXPECT_TRUE(TemporaryFiles().empty());
}

// A tutor handed its class's records at power-on keeps to them: the look-up
// and the save go there, and the current directory gets no file.
class KeptElsewhere : public records::ClassRecords {
 public:
  // Answers every lookup with the one stored record, whatever names are asked for, and keeps the
  // names so that the test can see what was passed.
  records::LookUpOutcome LookUpPupil(const records::StudentRecord& names, records::StudentRecord& found) override {
    looked.push_back(names);
    found = stored;
    return records::LookUpOutcome::Found;
  }
  records::SaveResult SavePupils(const records::PupilSave* saves, std::size_t count,
                                 records::StudentRecord* saved) override {
    for (std::size_t i = 0; i < count; ++i) {
      // Each save is merged into the result of the one before it, so several saves in one call
      // build on each other. The caller may pass a null saved when it does not want the merged
      // records back.
      stored = records::MergeTopics(stored, saves[i].record, saves[i].topics);
      if (saved) saved[i] = stored;
    }
    // Counts calls, not pupils.
    ++saves_;
    return {};
  }
  bool ReadClass(std::vector<std::uint8_t>&) override { return false; }
  void AddToHistory(const char*) override {}

  std::vector<records::StudentRecord> looked;
  records::StudentRecord stored = Pupil("John", "Smith", 3, 2);
  int saves_ = 0;
};

TEST_F(StudentFileTest, RecordsHandedInAtPowerOnAreTheOnesLookedUpAndSaved) {
  KeptElsewhere elsewhere;
  platform::MachineConfig config;
  config.directory = directory_;
  // Only the address is handed over, so the object must live through every lookup and save below.
  config.records = &elsewhere;
  platform::PowerOn(frontEnd_, config);
  shell::ResetProgramState();

  currentRecord = Pupil("JOHN", "SMITH");
  EXPECT_EQ(FindStudentRecord(), 1);
  ASSERT_EQ(elsewhere.looked.size(), 1u);
  // The names arrive as typed, in capitals: matching them without regard to case is left to the
  // store.
  EXPECT_EQ(BytesOf(elsewhere.looked[0]), BytesOf(Pupil("JOHN", "SMITH")));
  // Topics count from 1 here and from 0 in the record, so topic 2 is checked below at index 1,
  // while index 0 keeps its 3.
  records::StorePracticeResult(1, 2, 6, 6, {});
  EXPECT_EQ(SaveStudentRecord(), 1);
  EXPECT_EQ(elsewhere.saves_, 1);
  EXPECT_EQ(elsewhere.stored.topicTried[0][1], 6) << "the topic run";
  EXPECT_EQ(elsewhere.stored.topicTried[0][0], 3) << "the rest as kept";
  EXPECT_FALSE(std::filesystem::exists(PathOf("studat.dat")));
}

}  // namespace
}  // namespace records_test
