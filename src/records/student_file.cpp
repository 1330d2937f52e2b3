// "studat.dat": the pupil of this run looked up and saved, in turn with every
// other tutor that shares the folder.
#include "platform/machine.h"
#include "records/student_record.h"
#include "records/student_store.h"

namespace records {

StudentRecord currentRecord = {};
TopicMask topicsRunSinceSignIn = 0;

namespace {

void ReportUnopened(const char* name) { platform::ConsolePrintf("Unable to open file %s.\n", name); }

}  // namespace

int FindStudentRecord() {
  StudentRecord stored;
  switch (LookUpPupil(currentRecord, stored)) {
    case 1: currentRecord = stored; return 1;
    case 0: return 0;  // a new pupil
    default: ReportUnopened("studat"); return 0;
  }
}

// What other tutors saved since sign-in comes back with the save, so that
// the progress report shows the pupil's whole record.
int SaveStudentRecord() {
  const PupilSave save{currentRecord, topicsRunSinceSignIn};
  StudentRecord stands;
  const SaveResult result = SaveIntoStudentFile(&save, 1, &stands, kLockWaitMs);
  if (result.outcome != SaveOutcome::Saved) {
    ReportUnopened(result.FailedName());
    return 0;
  }
  currentRecord = stands;
  return 1;
}

void StorePracticeResult(int category, int level, std::int16_t tried, std::int16_t correct, const LessonDate& date) {
  const int index = TopicIndex(category, level);
  if (index < 0) return;
  const int c = TopicRow(index), l = TopicColumn(index);
  currentRecord.topicTried[c][l] = tried;
  currentRecord.topicCorrect[c][l] = correct;
  currentRecord.topicDate[c][l] = date;
  topicsRunSinceSignIn = static_cast<TopicMask>(topicsRunSinceSignIn | TopicBit(index));
}

}  // namespace records
