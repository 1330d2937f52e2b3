// One pupil's names and last Practice results, 160 bytes, stored as is in
// "studat.dat".
#pragma once

#include <cstdint>

namespace records {

#pragma pack(push, 1)
struct LessonDate {
  std::uint16_t year;
  std::uint8_t day;
  std::uint8_t month;
};

struct StudentRecord {
  char lastName[16];
  char firstName[16];
  LessonDate topicDate[4][4];     // [category - 1][level - 1]
  std::int16_t topicTried[4][4];
  std::int16_t topicCorrect[4][4];
};
#pragma pack(pop)
static_assert(sizeof(StudentRecord) == 160, "the stored record is 160 bytes");

extern StudentRecord currentRecord;
extern char pupilFirstName[16];
extern bool pupilSignedIn;

// Every record global at its start value: nobody signed in, the record zero.
void ResetRecords();

void EnterPupilName();
int FindStudentRecord();
int SaveStudentRecord();

}  // namespace records
