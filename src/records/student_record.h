// The pupil of this run: one 160-byte record in memory, stored as is in
// "studat.dat" (formats/student_records.h holds the layout), kept in the
// class's records the front end handed in at power-on.
#pragma once

#include <cstdint>

#include "formats/student_records.h"
#include "records/class_records.h"

namespace records {

// Everything of the records' that changes while the program runs, in one
// place; ResetRecords puts it back to these start values.
struct RecordsState {
  StudentRecord currentRecord = {};
  char pupilFirstName[16] = {};  // as typed, first letter upper case
  bool pupilSignedIn = false;
  // The topics whose Practice this run wrote into currentRecord since the
  // pupil signed in: a save writes only these over what is stored now, so
  // the same pupil on another computer keeps what it did.
  TopicMask topicsRunSinceSignIn = 0;
  char lastNameTyped[16] = {};

  bool operator==(const RecordsState&) const = default;
};
extern RecordsState state;

// Every record global at its start value: nobody signed in, the record zero.
void ResetRecords();

void EnterPupilName();
int FindStudentRecord();
int SaveStudentRecord();

// The result of a Practice replaces the topic's last one in currentRecord.
void StorePracticeResult(int category, int level, std::int16_t tried, std::int16_t correct, const LessonDate& date);

// The class's records of this run: those handed in at power-on, else the
// folder of the current directory.
ClassRecords& ClassOfThisRun();

}  // namespace records
