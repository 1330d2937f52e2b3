/*
 * Turns the bytes of the class file into one row for each pupil. ClassRows takes the records in
 * order, drops later copies of a pupil and hands the rest to RowOf, which fills a cell for each
 * topic with its score and band. Only then can NextStep find the latest Practice among the cells
 * and ask for its verdict. The remaining functions put bands, dates and names into text for
 * whoever shows the rows.
 */
#include "front_ends/classroom/class_table.h"

#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace classroom {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Any count or date part that is not zero is enough, so a topic with a date but nothing tried
// counts as practised, with a score of 0.
bool Practised(const records::StudentRecord& record, int c, int l) {
  const records::LessonDate& date = record.topicDate[c][l];
  return record.topicTried[c][l] != 0 || record.topicCorrect[c][l] != 0 || date.year != 0 || date.day != 0 ||
         date.month != 0;
}

bool Later(const records::LessonDate& a, const records::LessonDate& b) {
  if (a.year != b.year) return a.year > b.year;
  if (a.month != b.month) return a.month > b.month;
  return a.day > b.day;
}

TopicCell CellOf(const records::StudentRecord& record, int index) {
  const int c = records::TopicRow(index), l = records::TopicColumn(index);
  TopicCell cell;
  cell.practised = Practised(record, c, l);
  // The defaults stay, so Band::None sets a topic without Practice apart from one scored 0.
  if (!cell.practised) return cell;
  cell.tried = record.topicTried[c][l];
  cell.correct = record.topicCorrect[c][l];
  cell.percent = TutorScore(cell.tried, cell.correct);
  cell.band = BandOf(cell.percent);
  cell.date = record.topicDate[c][l];
  return cell;
}

// The topic of the pupil's last Practice: the latest date, and of two on one
// day the later topic in teaching order; -1 when there is none.
int LastPracticed(const PupilRow& row) {
  int last = -1;
  for (int index = 0; index < records::kTopicCount; ++index) {
    const TopicCell& cell = row.topics[index];
    // Later is strict, so an equal date also moves `last` on: of topics 2 and 5 practised on one
    // day, 5 wins. The test for -1 must come first, as it guards the index.
    if (cell.practised && (last < 0 || !Later(row.topics[last].date, cell.date))) last = index;
  }
  return last;
}

// What the tutor told the pupil after the last Practice; before any, the
// first topic.
std::string NextStep(const PupilRow& row) {
  const int last = LastPracticed(row);
  if (last < 0) return records::TopicName(0);
  const records::PracticeVerdict verdict = records::VerdictAfterPractice(last, row.topics[last].percent);
  if (!verdict.passed) return std::string("Examples with Help, ") + records::TopicName(last);
  if (verdict.nextTopic < 0) return "Last topic passed";
  return records::TopicName(verdict.nextTopic);
}

PupilRow RowOf(const records::StudentRecord& record) {
  PupilRow row;
  row.lastName = NameText(record.lastName);
  row.firstName = NameText(record.firstName);
  for (int index = 0; index < records::kTopicCount; ++index) {
    row.topics[index] = CellOf(record, index);
    if (row.topics[index].practised && Later(row.topics[index].date, row.lastPractice))
      row.lastPractice = row.topics[index].date;
  }
  row.nextStep = NextStep(row);
  return row;
}

}  // namespace

std::vector<PupilRow> ClassRows(const std::vector<std::uint8_t>& file) {
  const std::size_t count = records::WholeRecords(file.size());
  std::vector<PupilRow> rows;
  rows.reserve(count);
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < count; ++i) {
    const records::StudentRecord record = records::RecordAt(file.data(), i);
    // The first copy wins and the rows keep the file's order.
    if (!seen.insert(records::PupilKey(record)).second) continue;  // a later copy
    rows.push_back(RowOf(record));
  }
  return rows;
}

int TutorScore(int tried, int correct) {
  if (tried < 1) return 0;
  // 7 right of 9 gives 700 / 9 = 77. The product wraps above 32767: 328 right of 328 makes 32800,
  // which turns into -32736 and a score of -99.
  return static_cast<std::int16_t>(correct * 100) / tried;
}

Band BandOf(int percent) {
  // A score of 77 falls in ExamplesAgain; a negative one ends in DemonstrationAgain.
  if (percent >= records::kPassingScore) return Band::Passed;
  return percent >= 50 ? Band::ExamplesAgain : Band::DemonstrationAgain;
}

const char* BandAdvice(Band band) {
  switch (band) {
    case Band::Passed: return "passed";
    case Band::ExamplesAgain: return "Examples with Help again";
    case Band::DemonstrationAgain: return "Demonstration again";
    case Band::None: break;
  }
  return "";
}

const char* BandMark(Band band) {
  switch (band) {
    case Band::Passed: return "\u2713";
    case Band::ExamplesAgain: return "\u25B3";
    case Band::DemonstrationAgain: return "\u2717";
    case Band::None: break;
  }
  return "";
}

std::string DateText(const records::LessonDate& date) {
  // Only a date that is zero throughout is empty; a single zero part is printed as zeros. The
  // remainders below keep the text to 10 characters, whatever the stored bytes are.
  if (date.year == 0 && date.month == 0 && date.day == 0) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", date.year % 10000u, date.month % 100u, date.day % 100u);
  return text;
}

// Taking the array by reference keeps its size, so the loop ends at 16 bytes when no zero byte
// does it sooner. Each unprintable byte gives its own replacement sign.
std::string NameText(const char (&field)[16]) {
  std::string name;
  for (std::size_t i = 0; i < sizeof field && field[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    if (c >= 0x20 && c < 0x7F)
      name += static_cast<char>(c);
    else
      name += kReplacement;
  }
  return name;
}

}  // namespace classroom
