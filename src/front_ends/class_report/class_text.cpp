/*
 * Builds the whole table in one string: a legend that numbers the topics, a heading row that uses
 * those numbers, then a line for each pupil. Columns line up because headings and cells go through
 * Padded with the same widths; the next step comes last and needs no padding.
 */
#include <cstdio>

#include "front_ends/class_report/class_report.h"

namespace class_report {

namespace {

constexpr int kNameWidth = 32;  // "Last, First" of 15 letters each
constexpr int kCellWidth = 11;  // "10/10 100%"

// Pads with spaces on the right up to width. Longer text is not cut at width but at 80 bytes,
// which fits the 96-byte buffer.
std::string Padded(const std::string& text, int width) {
  char cell[96];
  std::snprintf(cell, sizeof cell, "%-*.*s", width, 80, text.c_str());
  return cell;
}

// 8 tried, 6 right and 75 percent give "8/6 75%", then four spaces to fill the 11 columns.
std::string CellText(const classroom::TopicCell& cell) {
  if (!cell.practised) return Padded("-", kCellWidth);
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d %d%%", cell.tried, cell.correct, cell.percent);
  return Padded(text, kCellWidth);
}

}  // namespace

std::string ClassText(const std::vector<classroom::PupilRow>& rows) {
  std::string out = "The class: " + std::to_string(rows.size()) + (rows.size() == 1 ? " pupil" : " pupils") +
                    ", the last Practice of each topic as tried/right and score\n"
                    "(80 and up passed, 50 to 79 Examples with Help again, below 50 Demonstration again)\n\n";
  for (int index = 0; index < records::kTopicCount; ++index)
    out += "  " + std::to_string(index + 1) + (index < 9 ? "   " : "  ") + records::TopicName(index) + "\n";
  out += "\n" + Padded("Pupil", kNameWidth);
  for (int index = 0; index < records::kTopicCount; ++index) out += Padded(std::to_string(index + 1), kCellWidth);
  out += Padded("Last Practice", 15) + "Next step\n";
  for (const classroom::PupilRow& row : rows) {
    out += Padded(row.lastName + ", " + row.firstName, kNameWidth);
    for (const classroom::TopicCell& cell : row.topics) out += CellText(cell);
    out += Padded(classroom::DateText(row.lastPractice), 15) + row.nextStep + "\n";
  }
  return out;
}

}  // namespace class_report
