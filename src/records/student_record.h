// The pupil of this run: one 160-byte record in memory, stored as is in
// "studat.dat" (formats/student_records.h holds the layout).
#pragma once

#include <cstdint>

#include "formats/student_records.h"

namespace records {

extern StudentRecord currentRecord;
extern char pupilFirstName[16];
extern bool pupilSignedIn;
// The topics whose Practice this run wrote into currentRecord since the
// pupil signed in: a save writes only these over what is stored now, so
// the same pupil on another computer keeps what it did.
extern TopicMask topicsRunSinceSignIn;

// Every record global at its start value: nobody signed in, the record zero.
void ResetRecords();

void EnterPupilName();
int FindStudentRecord();
int SaveStudentRecord();

// The result of a Practice replaces the topic's last one in currentRecord.
void StorePracticeResult(int category, int level, std::int16_t tried, std::int16_t correct, const LessonDate& date);

}  // namespace records
