// The class as CSV, one line a pupil and topic with a Practice result.
#include <cstdio>

#include "front_ends/classroom/class_table.h"

namespace classroom {

namespace {

// RFC 4180: a field with a comma, quote or line end is quoted, its quotes
// doubled. A name a spreadsheet would take for a formula is kept as text.
void PutField(std::string& out, const std::string& field) {
  const bool formula = !field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@');
  const std::string text = formula ? "'" + field : field;
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void PutNumbers(std::string& out, const TopicCell& cell) {
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, ",%d,%d,%d,", cell.tried, cell.correct, cell.percent);
  out += numbers;
}

}  // namespace

std::string ClassCsv(const std::vector<PupilRow>& rows) {
  std::string out = "last_name,first_name,topic,tried,correct,percent,last_practice\r\n";
  for (const PupilRow& row : rows) {
    for (int index = 0; index < records::kTopicCount; ++index) {
      const TopicCell& cell = row.topics[index];
      if (!cell.practised) continue;
      PutField(out, row.lastName);
      out += ',';
      PutField(out, row.firstName);
      out += ',';
      PutField(out, records::TopicName(index));
      PutNumbers(out, cell);
      out += DateText(cell.date);
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace classroom
