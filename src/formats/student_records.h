// "studat.dat": a headerless sequence of 160-byte pupil records, and what
// every program that shares the file does with its bytes: find a pupil as
// the tutor does, merge a save into what is stored now, check a record that
// comes from outside. Pure functions on bytes, no files, so the tutor, the
// class server and the class report all keep to one rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/topic_catalogue.h"

namespace records {

// The files, by their DOS names: the records, the lock file beside them
// through which saves take turns, and the temporary file a save writes first.
constexpr char kStudentFileName[] = "studat.dat";
constexpr char kLockFileName[] = "studat.lck";
constexpr char kTemporaryTemplate[] = "STMPXXXXXX";
constexpr char kTemporaryPattern[] = "STMP??????";

#pragma pack(push, 1)
struct LessonDate {
  std::uint16_t year;
  std::uint8_t day;
  std::uint8_t month;

  bool operator==(const LessonDate&) const = default;
};

// One pupil's names and, per topic, the date and counts of the last Practice.
// Stored exactly as held in memory, little-endian.
struct StudentRecord {
  char lastName[16];  // NUL-terminated, at most 15 characters
  char firstName[16];
  LessonDate topicDate[4][4];  // [category - 1][level - 1]
  std::int16_t topicTried[4][4];
  std::int16_t topicCorrect[4][4];

  bool operator==(const StudentRecord&) const = default;
};
#pragma pack(pop)
constexpr std::size_t kRecordBytes = 160;
static_assert(sizeof(StudentRecord) == kRecordBytes, "the stored record is 160 bytes");

// Topics by their index in the catalogue, in the order the lessons teach
// them. A set of topics is a 16-bit mask, bit i for index i.
using TopicMask = std::uint16_t;
constexpr int kTopicCount = catalogue::kTopicCount;
constexpr int kMaxNameLetters = 15;

int TopicIndex(int category, int level);  // -1 when no topic has that place
bool IsTopicIndex(int index);
const char* TopicName(int index);  // "Adding Like Fractions" ..., null when none
// Where a topic's date and counts lie in the record: [row][column] of the
// topic arrays, from its slot. The index must be a topic's.
int TopicRow(int index);
int TopicColumn(int index);
constexpr TopicMask TopicBit(int index) { return static_cast<TopicMask>(1u << index); }

// What the tutor recommends after a Practice of a topic, as its verdict
// window says it: from a score of 80 the next topic in teaching order (none
// after the last: "another disk."), below it the topic's Examples with Help
// again. The tutor and the teacher's class view both take it from here.
constexpr int kPassingScore = 80;
struct PracticeVerdict {
  bool passed = false;
  int nextTopic = -1;  // when passed: the index of the next topic, -1 after the last
};
PracticeVerdict VerdictAfterPractice(int index, int score);

// Two records name the same pupil: last and then first name equal, the
// letters a to z taken as A to Z and no other folding; a name without a
// terminator is read as its 16 bytes.
bool SamePupil(const StudentRecord& a, const StudentRecord& b);
// A key equal for two records exactly when they name the same pupil.
std::string PupilKey(const StudentRecord& record);

// The whole records of a file's bytes, a trailing fragment left out.
std::size_t WholeRecords(std::size_t fileBytes);
StudentRecord RecordAt(const std::uint8_t* bytes, std::size_t index);
// The index of the first record of the pupil named in `names`, or -1.
long FindPupil(const std::uint8_t* bytes, std::size_t size, const StudentRecord& names);

// What a save writes over the stored record: the topics this tutor ran
// (since its pupil signed in) from `mine`, every other field as stored.
StudentRecord MergeTopics(const StudentRecord& stored, const StudentRecord& mine, TopicMask topics);

// The topics whose date or counts differ between the two records.
TopicMask ChangedTopics(const StudentRecord& before, const StudentRecord& after);
// Two copies of one pupil's record brought together (a backup restored):
// each topic from the later Practice, `brought` on the same day; every other
// field from `kept`.
StudentRecord KeepLaterPractice(const StudentRecord& kept, const StudentRecord& brought);

// The file's bytes after saving `mine`: every stored copy of the pupil
// replaced in its place by the first copy merged with the topics of `mine`,
// or `mine` appended whole when the pupil is not there; a trailing fragment
// is dropped. Returns the record as it now stands in the file.
StudentRecord SaveIntoFile(std::vector<std::uint8_t>& file, const StudentRecord& mine, TopicMask topics);

// Why a record from outside is not one the tutor could have made, or null
// when it is: names of 1 to 15 letters with their terminators, counts not
// negative and right never more than tried, dates real dates or zero.
const char* RecordProblem(const StudentRecord& record);
// Whether a typed name is 1 to 15 letters (A to Z, a to z).
bool IsPupilName(const char* name, std::size_t length);
// Whether a stored date is zero or a real calendar date.
bool IsRealDateOrZero(const LessonDate& date);

}  // namespace records
