// The class table: the tutor's score and verdict bands, the next step it
// would recommend, one row a pupil, and the CSV every spreadsheet reads.
#include "front_ends/classroom/class_table.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

using records::StudentRecord;

// The zeroed topics count as not practised until Practise gives one a date.
StudentRecord Pupil(const char* first, const char* last) {
  StudentRecord record = {};
  std::strncpy(record.firstName, first, sizeof record.firstName);
  std::strncpy(record.lastName, last, sizeof record.lastName);
  return record;
}

// Puts the topic in row index / 4, column index % 4, so topic 7 lands in row 1, column 3. Dates
// are given as year, day, month: the default is 5 January 2026.
void Practise(StudentRecord& record, int index, std::int16_t tried, std::int16_t correct,
              records::LessonDate date = {2026, 5, 1}) {
  record.topicTried[index / 4][index % 4] = tried;
  record.topicCorrect[index / 4][index % 4] = correct;
  record.topicDate[index / 4][index % 4] = date;
}

std::vector<std::uint8_t> File(std::initializer_list<StudentRecord> pupils) {
  std::vector<std::uint8_t> bytes;
  for (const StudentRecord& record : pupils) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    bytes.insert(bytes.end(), p, p + sizeof record);
  }
  return bytes;
}

TEST(ClassTable, ScoresAndBandsAreTheTutors) {
  struct Case {
    int tried, correct, percent;
    classroom::Band band;
  };
  // Percentages are cut, not rounded: 11 of 14 is 78.57 and gives 78, 24 of 49 is 48.98 and gives
  // 48. A score of 80 is already Passed and 50 already ExamplesAgain. With 0 tried there is
  // nothing to divide by, and the score must still be 0.
  const Case cases[] = {
      {10, 8, 80, classroom::Band::Passed},
      {10, 10, 100, classroom::Band::Passed},
      {14, 11, 78, classroom::Band::ExamplesAgain},
      {2, 1, 50, classroom::Band::ExamplesAgain},
      {49, 24, 48, classroom::Band::DemonstrationAgain},
      {3, 0, 0, classroom::Band::DemonstrationAgain},
      {0, 0, 0, classroom::Band::DemonstrationAgain},  // a Practice with nothing typed still scores 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classroom::TutorScore(c.tried, c.correct), c.percent) << c.tried << "/" << c.correct;
    EXPECT_EQ(classroom::BandOf(c.percent), c.band) << c.percent;
  }
}

constexpr records::LessonDate kMay1{2026, 1, 5}, kMay2{2026, 2, 5};

// The next step is what the tutor's verdict said after the last Practice:
// the latest date, and of two on one day the later topic.
TEST(ClassTable, TheNextStepIsTheTutorsVerdictOnTheLastPractice) {
  struct Case {
    const char* what;
    void (*practise)(StudentRecord&);
    const char* step;
  };
  // A pass, 80 or more, moves on to the following topic, so topic 3 leads to topic 4 in the next
  // category; a lower score repeats the topic with help, for 60 and 20 alike. Where topics 7 and 5
  // share a day, 7 decides, so its 40 outweighs the 100 on topic 5.
  const Case cases[] = {
      {"nothing yet", [](StudentRecord&) {}, "Adding Like Fractions"},
      {"first passed", [](StudentRecord& r) { Practise(r, 0, 10, 9); }, "Adding Unlike Fractions"},
      {"first weak", [](StudentRecord& r) { Practise(r, 0, 10, 6); }, "Examples with Help, Adding Like Fractions"},
      {"first poor", [](StudentRecord& r) { Practise(r, 0, 10, 2); }, "Examples with Help, Adding Like Fractions"},
      {"half on the second, the first never practised", [](StudentRecord& r) { Practise(r, 1, 10, 5); },
       "Examples with Help, Adding Unlike Fractions"},
      {"a later topic passed, an earlier weak one older",
       [](StudentRecord& r) { Practise(r, 0, 10, 6, kMay1), Practise(r, 2, 10, 10, kMay2); },
       "Carrying Unlike Fractions"},
      {"an earlier topic practised last",
       [](StudentRecord& r) { Practise(r, 0, 10, 6, kMay2), Practise(r, 2, 10, 10, kMay1); },
       "Examples with Help, Adding Like Fractions"},
      {"the fourth level passed leads to the next category", [](StudentRecord& r) { Practise(r, 3, 10, 8); },
       "Subtracting Like Fractions"},
      {"two on one day: the later topic",
       [](StudentRecord& r) { Practise(r, 7, 10, 4, kMay1), Practise(r, 5, 10, 10, kMay1); },
       "Examples with Help, Fractions from Mixed Numbers"},
      {"the last topic passed", [](StudentRecord& r) { Practise(r, 9, 10, 8); }, "Last topic passed"},
      {"all passed",
       [](StudentRecord& r) {
         // 4 of 5 is exactly 80, a pass, and all ten share the default date, so topic 9 decides as
         // the latest topic of the day.
         for (int i = 0; i < 10; ++i) Practise(r, i, 5, 4);
       },
       "Last topic passed"},
  };
  for (const Case& c : cases) {
    StudentRecord ann = Pupil("Ann", "Lee");
    c.practise(ann);
    const auto rows = classroom::ClassRows(File({ann}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].nextStep, c.step) << c.what;
  }
}

TEST(ClassTable, APupilStoredTwiceIsOneRowAsTheTutorFindsIt) {
  StudentRecord ann = Pupil("Ann", "Lee"), annAgain = Pupil("ANN", "LEE"), bob = Pupil("Bob", "Ray");
  Practise(ann, 0, 4, 4, {2026, 3, 2});
  Practise(ann, 5, 6, 3, {2026, 9, 2});
  // This copy's 0 of 9 must not show anywhere: letter case apart it is the same pupil, and the
  // first copy stands.
  Practise(annAgain, 0, 9, 0);
  auto file = File({ann, bob, annAgain});
  // Adds 40 zero bytes, less than a record, which must not become a row.
  file.resize(file.size() + 40);  // a fragment
  const auto rows = classroom::ClassRows(file);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].firstName, "Ann");
  EXPECT_EQ(rows[0].topics[0].tried, 4) << "the first copy";
  EXPECT_EQ(classroom::DateText(rows[0].lastPractice), "2026-02-09") << "the latest of the topics' dates";
  EXPECT_FALSE(rows[1].topics[0].practised);
  EXPECT_EQ(classroom::DateText(rows[1].lastPractice), "");
}

TEST(ClassTable, TheCsvHasALineAPupilAndPractisedTopic) {
  StudentRecord ann = Pupil("Ann", "Lee"), odd = Pupil("Jo\"e", "=cmd,x");
  Practise(ann, 0, 12, 9, {2026, 3, 2});
  Practise(ann, 9, 3, 0, {2026, 14, 11});
  // Nothing was tried, but the date marks the topic as practised, so it still gets a line.
  Practise(odd, 4, 0, 0, {2026, 1, 1});
  // Overwrites the zero after the name's four characters with a byte that is not valid UTF-8 on
  // its own; the zeros behind it still end the name.
  odd.firstName[4] = static_cast<char>(0xE9);
  const std::string csv = classroom::ClassCsv(classroom::ClassRows(File({ann, Pupil("Bob", "Ray"), odd})));
  // Bob has no line, having practised nothing. A field with a comma or quote is wrapped in quotes
  // and its own quotes are doubled. The apostrophe before the equals sign keeps a spreadsheet from
  // taking the name for a formula, and the stray byte comes out as EF BF BD, the UTF-8 replacement
  // character.
  EXPECT_EQ(csv,
            "last_name,first_name,topic,tried,correct,percent,last_practice\r\n"
            "Lee,Ann,Adding Like Fractions,12,9,75,2026-02-03\r\n"
            "Lee,Ann,Subtracting Mixed Numbers,3,0,0,2026-11-14\r\n"
            "\"'=cmd,x\",\"Jo\"\"e\xEF\xBF\xBD\",Subtracting Like Fractions,0,0,0,2026-01-01\r\n");
}

}  // namespace
