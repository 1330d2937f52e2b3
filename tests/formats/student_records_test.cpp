// The pupils' records as bytes: topics by index, the per-topic merge of a
// save into what is stored now, and the check of a record from outside.
#include "formats/student_records.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using records::StudentRecord;
using Bytes = std::vector<std::uint8_t>;

// Zeroes the whole record before writing the names, because the tests compare records byte by
// byte. strncpy pads a name field with zeros but adds none after a name that fills it, so names
// passed here must be shorter than the field.
StudentRecord Pupil(const char* first, const char* last) {
  StudentRecord record = {};
  std::strncpy(record.firstName, first, sizeof record.firstName);
  std::strncpy(record.lastName, last, sizeof record.lastName);
  return record;
}

// Finds the topic's place in rows of four: index 9 goes to row 2, column 1. Nothing checks the
// index. A LessonDate lists year, day, month, so the default {2026, 5, 1} is 5 January 2026.
void SetTopic(StudentRecord& record, int index, std::int16_t tried, std::int16_t correct,
              records::LessonDate date = {2026, 5, 1}) {
  record.topicTried[index / 4][index % 4] = tried;
  record.topicCorrect[index / 4][index % 4] = correct;
  record.topicDate[index / 4][index % 4] = date;
}

// Lays the records end to end as raw bytes, as they stand in the file, so that a comparison also
// covers unused slots and name padding.
Bytes BytesOf(std::initializer_list<StudentRecord> list) {
  Bytes bytes;
  for (const StudentRecord& record : list) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    bytes.insert(bytes.end(), p, p + sizeof record);
  }
  return bytes;
}

TEST(StudentRecordsTest, TopicsAreIndexedByCategoryAndLevel) {
  struct Case {
    int category, level, index;
    const char* name;
  };
  // Four levels to a category, counted from 0: category 3, level 2 gives (3 - 1) * 4 + (2 - 1) =
  // 9, the last topic. Levels 3 and 4 of category 3 would come to 10 and 11, which have no topic,
  // so they give -1 like a category or level out of range.
  const Case cases[] = {
      {1, 1, 0, "Adding Like Fractions"},
      {1, 4, 3, "Carrying Unlike Fractions"},
      {2, 1, 4, "Subtracting Like Fractions"},
      {2, 4, 7, "Fractions from Mixed Numbers"},
      {3, 1, 8, "Adding Mixed Numbers"},
      {3, 2, 9, "Subtracting Mixed Numbers"},
      {3, 3, -1, nullptr},
      {3, 4, -1, nullptr},
      {4, 1, -1, nullptr},
      {0, 1, -1, nullptr},
      {1, 0, -1, nullptr},
      {1, 5, -1, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(records::TopicIndex(c.category, c.level), c.index) << c.category << "," << c.level;
    if (c.index >= 0) {
      EXPECT_STREQ(records::TopicName(c.index), c.name);
    }
  }
  // Indexes 10 to 15 fall in slots the record has but no topic uses.
  for (int index : {-1, 10, 11, 12, 15, 16}) {
    EXPECT_FALSE(records::IsTopicIndex(index)) << index;
    EXPECT_EQ(records::TopicName(index), nullptr);
  }
}

TEST(StudentRecordsTest, AMergeTakesOnlyTheTopicsRunAndKeepsEveryOtherByte) {
  StudentRecord stored = Pupil("Ann", "Lee");
  SetTopic(stored, 0, 5, 5);
  SetTopic(stored, 4, 6, 3);
  stored.topicTried[3][2] = 77;  // no topic: carried through as stored
  StudentRecord mine = Pupil("ANN", "LEE");
  SetTopic(mine, 4, 9, 9, {2026, 6, 1});
  SetTopic(mine, 0, 1, 0);  // loaded at sign-in, not run here: not written

  // Only topic 4's bit is set, so 9 of 9 and its date replace 3 of 6, while topic 0 keeps the
  // stored 5 of 5 against the 0 of 1 in mine.
  const StudentRecord merged = records::MergeTopics(stored, mine, records::TopicBit(4));
  StudentRecord expected = stored;
  SetTopic(expected, 4, 9, 9, {2026, 6, 1});
  EXPECT_EQ(BytesOf({merged}), BytesOf({expected})) << "names as stored, topic 0 as stored";
  EXPECT_EQ(BytesOf({records::MergeTopics(stored, mine, 0)}), BytesOf({stored}));
}

TEST(StudentRecordsTest, ABroughtRecordGivesEachTopicItsLaterPractice) {
  using Date = records::LessonDate;
  // Members are named because the day comes before the month in a LessonDate. Comparing them in
  // that order would put 30 May after 1 June; topic 2 below catches this.
  const Date may30{.year = 2026, .day = 30, .month = 5}, june1{.year = 2026, .day = 1, .month = 6},
      june2{.year = 2026, .day = 2, .month = 6}, nextYear{.year = 2027, .day = 1, .month = 1};
  StudentRecord kept = Pupil("Ann", "Lee"), brought = Pupil("ANN", "LEE");
  SetTopic(kept, 0, 5, 5, june2);
  SetTopic(brought, 0, 9, 1, june1);  // earlier: kept
  SetTopic(kept, 1, 5, 5, june2);
  SetTopic(brought, 1, 7, 7, june2);  // the same day: brought
  SetTopic(kept, 2, 4, 4, may30);
  SetTopic(brought, 2, 3, 0, june1);     // a later month beats a later day
  SetTopic(brought, 9, 2, 2, nextYear);  // never run where it is kept
  SetTopic(kept, 8, 6, 6, june1);        // never run where it comes from

  StudentRecord expected = kept;
  SetTopic(expected, 1, 7, 7, june2);
  SetTopic(expected, 2, 3, 0, june1);
  SetTopic(expected, 9, 2, 2, nextYear);
  EXPECT_EQ(BytesOf({records::KeepLaterPractice(kept, brought)}), BytesOf({expected})) << "names as kept";
  // Topics 0 and 8 hold what they held before, so their bits stay clear.
  EXPECT_EQ(records::ChangedTopics(kept, expected), records::TopicBit(1) | records::TopicBit(2) | records::TopicBit(9));
  EXPECT_EQ(records::ChangedTopics(kept, kept), 0);
  StudentRecord dateOnly = kept;
  dateOnly.topicDate[0][0].day = 3;
  EXPECT_EQ(records::ChangedTopics(kept, dateOnly), records::TopicBit(0)) << "a date alone is a change";
}

TEST(StudentRecordsTest, ASaveReplacesEveryCopyInItsPlaceOrAppendsAndDropsAFragment) {
  StudentRecord ann = Pupil("Ann", "Lee"), bob = Pupil("Bob", "Ray");
  SetTopic(ann, 0, 3, 1);
  StudentRecord annAgain = ann;
  SetTopic(annAgain, 1, 8, 8);  // a second copy that differs: the first one counts
  StudentRecord mine = Pupil("ann", "lee");
  SetTopic(mine, 2, 4, 4);

  Bytes file = BytesOf({ann, bob, annAgain});
  file.insert(file.end(), 70, 0x41);
  // Both of Ann's places receive the same merged record, built from the first copy, so the 8 of 8
  // in topic 1 of the second is gone. Bob stays between them, and the 70 trailing bytes, too few
  // for a record, are cut off.
  const StudentRecord saved = records::SaveIntoFile(file, mine, records::TopicBit(2));
  StudentRecord expected = ann;
  SetTopic(expected, 2, 4, 4);
  EXPECT_EQ(BytesOf({saved}), BytesOf({expected}));
  EXPECT_EQ(file, BytesOf({expected, bob, expected}));

  Bytes other = BytesOf({bob});
  // The empty mask limits only a merge: with no stored record to merge into, topic 2 is written
  // although its bit is not set.
  EXPECT_EQ(BytesOf({records::SaveIntoFile(other, mine, 0)}), BytesOf({mine}));
  EXPECT_EQ(other, BytesOf({bob, mine})) << "a new pupil goes at the end, whole";
}

TEST(StudentRecordsTest, FindingAPupilFoldsOnlyTheLettersAToZ) {
  const Bytes file = BytesOf({Pupil("Jo@", "Smith"), Pupil("John", "Smith"), Pupil("Mary", "Smith")});
  EXPECT_EQ(records::FindPupil(file.data(), file.size(), Pupil("JOHN", "smith")), 1);
  // The at sign and the backquote differ only in the bit that separates capital from small
  // letters, so folding by that bit alone would wrongly match Jo@.
  EXPECT_EQ(records::FindPupil(file.data(), file.size(), Pupil("Jo`", "Smith")), -1);
  EXPECT_EQ(records::FindPupil(file.data(), file.size() - 1, Pupil("Mary", "Smith")), -1) << "a fragment is no record";
}

TEST(StudentRecordsTest, ARecordFromOutsideIsCheckedAsTheTutorWouldHaveMadeIt) {
  struct Case {
    const char* what;
    void (*spoil)(StudentRecord&);
    bool good;
  };
  // Each case alters a fresh good record, and good means RecordProblem returns null. The name
  // copies include the closing zero: fifteen letters and that zero fill 16 bytes, while sixteen
  // letters leave no room for it.
  const Case cases[] = {
      {"as made", [](StudentRecord&) {}, true},
      {"fifteen letters", [](StudentRecord& r) { std::memcpy(r.lastName, "Abcdefghijklmno", 16); }, true},
      {"counts and a date",
       [](StudentRecord& r) {
         SetTopic(r, 9, 12, 12, {2024, 29, 2});
       },
       true},
      {"a count on no topic", [](StudentRecord& r) { r.topicTried[3][3] = -4; }, true},
      {"sixteen letters", [](StudentRecord& r) { std::memset(r.lastName, 'A', 16); }, false},
      {"empty first name", [](StudentRecord& r) { std::memset(r.firstName, 0, 16); }, false},
      {"a blank", [](StudentRecord& r) { std::memcpy(r.firstName, "Ann Marie", 10); }, false},
      {"a digit", [](StudentRecord& r) { std::memcpy(r.lastName, "Lee2", 5); }, false},
      {"a letter beyond z", [](StudentRecord& r) { std::memcpy(r.lastName, "L\xE9", 3); }, false},
      {"negative tried", [](StudentRecord& r) { SetTopic(r, 0, -1, 0); }, false},
      {"negative right", [](StudentRecord& r) { SetTopic(r, 5, 3, -1); }, false},
      {"right over tried", [](StudentRecord& r) { SetTopic(r, 8, 3, 4); }, false},
      {"February 30",
       [](StudentRecord& r) {
         SetTopic(r, 1, 2, 1, {2026, 30, 2});
       },
       false},
      {"February 29 of 2100",
       [](StudentRecord& r) {
         // 2100 divides by 100 but not by 400, so it is no leap year, unlike 2024 above.
         SetTopic(r, 1, 2, 1, {2100, 29, 2});
       },
       false},
      {"month 13",
       [](StudentRecord& r) {
         SetTopic(r, 1, 2, 1, {2026, 1, 13});
       },
       false},
      {"day 0",
       [](StudentRecord& r) {
         SetTopic(r, 1, 2, 1, {2026, 0, 5});
       },
       false},
      {"before DOS",
       [](StudentRecord& r) {
         SetTopic(r, 1, 2, 1, {1979, 1, 1});
       },
       false},
  };
  for (const Case& c : cases) {
    StudentRecord record = Pupil("Ann", "Lee");
    c.spoil(record);
    EXPECT_EQ(records::RecordProblem(record) == nullptr, c.good) << c.what;
  }
}

}  // namespace
