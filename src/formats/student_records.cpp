/*
 * Treats the class file as a byte vector of fixed-size records, copied in and out whole. Topics
 * travel as catalogue indexes and become array places only at the point of access, so teaching
 * order and stored order may differ. A save cuts off any fragment, finds the pupil's first record,
 * merges the chosen topics into it and writes the result over each copy of that pupil. The
 * validity checks stand apart: saving does not call them, so a record from outside has to be
 * checked beforehand.
 */
#include "formats/student_records.h"

#include <bit>
#include <cstring>

#include "catalogue/topic_catalogue.h"

namespace records {

// Other copies of the tutor read the same file: the record is kept in memory
// exactly as it is stored.
static_assert(std::endian::native == std::endian::little, "the stored record is little-endian");

namespace {

// No locale is consulted, so programs sharing the file agree on who is who; bytes outside a to z
// come back unchanged.
char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const char (&a)[16], const char (&b)[16]) {
  for (std::size_t i = 0; i < sizeof a; ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
    // Both names end here, since folding never makes or removes a NUL. Whatever lies behind the
    // terminator does not count.
    if (a[i] == '\0') return true;
  }
  return true;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNameField(const char (&field)[16]) {
  const std::size_t length = strnlen(field, sizeof field);
  // A length of 16 means no terminator within the field, and is refused before the letters are
  // looked at.
  return length < sizeof field && IsPupilName(field, length);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

void CopyTopic(StudentRecord& to, const StudentRecord& from, int index) {
  const int c = TopicRow(index), l = TopicColumn(index);
  to.topicDate[c][l] = from.topicDate[c][l];
  to.topicTried[c][l] = from.topicTried[c][l];
  to.topicCorrect[c][l] = from.topicCorrect[c][l];
}

bool SameTopic(const StudentRecord& a, const StudentRecord& b, int index) {
  const int c = TopicRow(index), l = TopicColumn(index);
  // LessonDate is packed and has no padding, so comparing its bytes compares exactly year, day and
  // month.
  return std::memcmp(&a.topicDate[c][l], &b.topicDate[c][l], sizeof a.topicDate[c][l]) == 0 &&
         a.topicTried[c][l] == b.topicTried[c][l] && a.topicCorrect[c][l] == b.topicCorrect[c][l];
}

// A number that sorts by date: 5 March 1991 gives 19910305. A topic without a date gives 0 and so
// comes before every real date.
long PracticeDay(const StudentRecord& record, int index) {
  const LessonDate& date = record.topicDate[TopicRow(index)][TopicColumn(index)];
  return date.year * 10000L + date.month * 100L + date.day;
}

// Does not grow the file: the vector must already hold the bytes of this record.
void PutRecord(std::vector<std::uint8_t>& file, std::size_t index, const StudentRecord& record) {
  std::memcpy(file.data() + index * kRecordBytes, &record, kRecordBytes);
}

}  // namespace

int TopicIndex(int category, int level) { return catalogue::IndexOf(category, level); }

bool IsTopicIndex(int index) { return catalogue::At(index) != nullptr; }

const char* TopicName(int index) { return IsTopicIndex(index) ? catalogue::kTopics[index].name : nullptr; }

// Slot 6, for example, is row 1, column 2. The index is not checked here.
int TopicRow(int index) { return catalogue::kTopics[index].slot / 4; }
int TopicColumn(int index) { return catalogue::kTopics[index].slot % 4; }

// nextTopic is -1 both below the passing score and after the last topic, so passed must be read to
// tell the two apart.
PracticeVerdict VerdictAfterPractice(int index, int score) {
  PracticeVerdict verdict;
  verdict.passed = score >= kPassingScore;
  if (verdict.passed && IsTopicIndex(index + 1)) verdict.nextTopic = index + 1;
  return verdict;
}

bool SamePupil(const StudentRecord& a, const StudentRecord& b) {
  return SameName(a.lastName, b.lastName) && SameName(a.firstName, b.firstName);
}

std::string PupilKey(const StudentRecord& record) {
  std::string key;
  for (const auto* field : {&record.lastName, &record.firstName}) {
    for (std::size_t i = 0; i < sizeof *field && (*field)[i] != '\0'; ++i) key += Fold((*field)[i]);
    // The NUL after each name keeps the border between them: AB, C and A, BC would otherwise give
    // the same key.
    key += '\0';
  }
  return key;
}

std::size_t WholeRecords(std::size_t fileBytes) { return fileBytes / kRecordBytes; }

// index must be below WholeRecords of the file's size; nothing here checks it.
StudentRecord RecordAt(const std::uint8_t* bytes, std::size_t index) {
  StudentRecord record;
  std::memcpy(&record, bytes + index * kRecordBytes, kRecordBytes);
  return record;
}

// With fewer than 160 bytes the loop does not run, so bytes may be null for an empty file.
long FindPupil(const std::uint8_t* bytes, std::size_t size, const StudentRecord& names) {
  const std::size_t count = WholeRecords(size);
  for (std::size_t i = 0; i < count; ++i) {
    if (SamePupil(RecordAt(bytes, i), names)) return static_cast<long>(i);
  }
  return -1;
}

StudentRecord MergeTopics(const StudentRecord& stored, const StudentRecord& mine, TopicMask topics) {
  // Starting from the stored record also keeps its spelling of the names: a pupil stored as SMITH
  // stays so when mine says Smith.
  StudentRecord merged = stored;
  for (int index = 0; index < kTopicCount; ++index) {
    if (topics & TopicBit(index)) CopyTopic(merged, mine, index);
  }
  return merged;
}

// The result has the form MergeTopics takes for its topics.
TopicMask ChangedTopics(const StudentRecord& before, const StudentRecord& after) {
  TopicMask changed = 0;
  for (int index = 0; index < kTopicCount; ++index) {
    if (!SameTopic(before, after, index)) changed = static_cast<TopicMask>(changed | TopicBit(index));
  }
  return changed;
}

StudentRecord KeepLaterPractice(const StudentRecord& kept, const StudentRecord& brought) {
  StudentRecord merged = kept;
  for (int index = 0; index < kTopicCount; ++index) {
    // Two undated copies both count as day 0, so the tie goes to brought there too.
    if (PracticeDay(brought, index) >= PracticeDay(kept, index)) CopyTopic(merged, brought, index);
  }
  return merged;
}

StudentRecord SaveIntoFile(std::vector<std::uint8_t>& file, const StudentRecord& mine, TopicMask topics) {
  const std::size_t count = WholeRecords(file.size());
  // The fragment must go before anything is appended, or the new record would start off the
  // 160-byte grid. A file of 500 bytes is cut to 480 and grows to 640.
  file.resize(count * kRecordBytes);
  const long first = FindPupil(file.data(), file.size(), mine);
  if (first < 0) {
    file.resize(file.size() + kRecordBytes);
    PutRecord(file, count, mine);
    return mine;
  }
  // Merged once, from the first copy only; later duplicates are overwritten with it, and their own
  // topics are not consulted.
  const StudentRecord saved = MergeTopics(RecordAt(file.data(), static_cast<std::size_t>(first)), mine, topics);
  for (std::size_t i = static_cast<std::size_t>(first); i < count; ++i) {
    if (SamePupil(RecordAt(file.data(), i), mine)) PutRecord(file, i, saved);
  }
  return saved;
}

bool IsPupilName(const char* name, std::size_t length) {
  if (!name || length < 1 || length > static_cast<std::size_t>(kMaxNameLetters)) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (!IsLetter(name[i])) return false;
  }
  return true;
}

bool IsRealDateOrZero(const LessonDate& date) {
  if (date.year == 0 && date.day == 0 && date.month == 0) return true;
  // The years a DOS calendar holds.
  if (date.year < 1980 || date.year > 2107 || date.month < 1 || date.month > 12 || date.day < 1) return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The century rule matters within the allowed years: 29 February is accepted in 2000 and refused
  // in 2100.
  const int days = kDays[date.month - 1] + (date.month == 2 && IsLeapYear(date.year) ? 1 : 0);
  return date.day <= days;
}

// Reports the first problem met, names before topics.
const char* RecordProblem(const StudentRecord& record) {
  if (!IsNameField(record.lastName)) return "the last name is not 1 to 15 letters with its terminator";
  if (!IsNameField(record.firstName)) return "the first name is not 1 to 15 letters with its terminator";
  for (int index = 0; index < kTopicCount; ++index) {
    const int c = TopicRow(index), l = TopicColumn(index);
    if (record.topicTried[c][l] < 0 || record.topicCorrect[c][l] < 0) return "a count is negative";
    if (record.topicCorrect[c][l] > record.topicTried[c][l]) return "more answers right than tried";
    if (!IsRealDateOrZero(record.topicDate[c][l])) return "a date is not a real date";
  }
  return nullptr;
}

}  // namespace records
