// "studat.dat": the pupil of this run looked up and saved, in turn with every
// other tutor that shares the class's records.
#include <memory>

#include "platform/machine.h"
#include "records/folder_records.h"
#include "records/student_record.h"

namespace records {

RecordsState state;

namespace {

void ReportUnopened(const char* name) { platform::ConsolePrintf("Unable to open file %s.\n", name); }

// The folder store of a machine that was handed no records, made again
// when the machine is powered on over another folder.
std::unique_ptr<FolderRecords> folderOfThisRun;

}  // namespace

ClassRecords& ClassOfThisRun() {
  if (ClassRecords* handedIn = platform::HandedInRecords()) return *handedIn;
  const std::string& folder = platform::CurrentDirectory();
  if (!folderOfThisRun || folderOfThisRun->Folder() != (folder.empty() ? "." : folder))
    folderOfThisRun = std::make_unique<FolderRecords>(folder);
  return *folderOfThisRun;
}

int FindStudentRecord() {
  StudentRecord stored;
  switch (ClassOfThisRun().LookUpPupil(state.currentRecord, stored)) {
    case LookUpOutcome::Found: state.currentRecord = stored; return 1;
    case LookUpOutcome::NotThere: return 0;  // a new pupil
    case LookUpOutcome::Unreadable: break;
  }
  ReportUnopened("studat");
  return 0;
}

// What other tutors saved since sign-in comes back with the save, so that
// the progress report shows the pupil's whole record.
int SaveStudentRecord() {
  const PupilSave save{state.currentRecord, state.topicsRunSinceSignIn};
  StudentRecord stands;
  const SaveResult result = ClassOfThisRun().SavePupils(&save, 1, &stands);
  if (result.outcome != SaveOutcome::Saved) {
    ReportUnopened(result.FailedName());
    return 0;
  }
  state.currentRecord = stands;
  return 1;
}

void StorePracticeResult(int category, int level, std::int16_t tried, std::int16_t correct, const LessonDate& date) {
  const int index = TopicIndex(category, level);
  if (index < 0) return;
  const int c = TopicRow(index), l = TopicColumn(index);
  state.currentRecord.topicTried[c][l] = tried;
  state.currentRecord.topicCorrect[c][l] = correct;
  state.currentRecord.topicDate[c][l] = date;
  state.topicsRunSinceSignIn = static_cast<TopicMask>(state.topicsRunSinceSignIn | TopicBit(index));
}

}  // namespace records
