// The whole class as the teacher sees it: a row a pupil, a cell a topic with
// the last Practice's counts and the tutor's verdict, the date of the last
// Practice and the next step the tutor would recommend. The class server's
// page, its CSV and the class report all draw from these rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/student_records.h"

namespace classroom {

// The tutor's verdict bands on a score.
enum class Band {
  None,                // no Practice of the topic
  Passed,              // 80 and up
  ExamplesAgain,       // 50 to 79: Examples with Help again
  DemonstrationAgain,  // below 50: Demonstration again
};

struct TopicCell {
  bool practised = false;
  int tried = 0;
  int correct = 0;
  int percent = 0;  // as the tutor scores it
  Band band = Band::None;
  records::LessonDate date = {};
};

struct PupilRow {
  std::string lastName;  // UTF-8, as stored
  std::string firstName;
  TopicCell topics[records::kTopicCount];
  records::LessonDate lastPractice = {};  // the latest of the topics' dates, or zero
  // What the tutor told the pupil after the last Practice (the latest date;
  // of two on one day the later topic): the next topic, "Examples with Help,"
  // and the topic again, or "Last topic passed".
  std::string nextStep;
};

// One row a pupil, in the order the file holds them; a pupil stored twice
// counts once, as the tutor finds the first copy.
std::vector<PupilRow> ClassRows(const std::vector<std::uint8_t>& file);

// The score the verdict window shows: (right x 100) div tried in 16-bit
// arithmetic, 0 when nothing was tried.
int TutorScore(int tried, int correct);
Band BandOf(int percent);
// "passed", "Examples with Help again", "Demonstration again", "".
const char* BandAdvice(Band band);
// The band as a mark beside the score, for a reader who cannot tell the
// colours apart: a tick, a triangle, a cross; "" for none.
const char* BandMark(Band band);

// "YYYY-MM-DD", or empty for a zero date.
std::string DateText(const records::LessonDate& date);
// A stored name field as UTF-8: read as its 16 bytes when unterminated, a
// byte that is no printable ASCII shown as U+FFFD.
std::string NameText(const char (&field)[16]);

// The columns last_name,first_name,topic,tried,correct,percent,last_practice
// with a line a pupil and topic with a Practice result: UTF-8, CRLF, quoted
// as RFC 4180 says.
std::string ClassCsv(const std::vector<PupilRow>& rows);

}  // namespace classroom
