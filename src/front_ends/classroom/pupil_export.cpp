/*
 * Builds a pupil's export as one JSON object by joining strings. PupilExportJson writes the outer
 * object and the brackets of its two arrays; TopicsJson and HistoryJson supply only the
 * comma-separated objects that go between them, so either may return nothing and the array is
 * still valid. Text goes through JsonText, which adds the quotes and escapes, while numbers are
 * written bare.
 */
#include "front_ends/classroom/pupil_export.h"

#include <cstdio>

namespace classroom {

namespace {

std::string TopicsJson(const PupilRow& row) {
  std::string topics;
  for (int index = 0; index < records::kTopicCount; ++index) {
    const TopicCell& cell = row.topics[index];
    if (!cell.practised) continue;
    char counts[64];
    // This also closes the topic's object. With 32-bit numbers the longest result is 43 characters
    // and the terminator, so 64 holds it.
    std::snprintf(counts, sizeof counts, ",\"tried\":%d,\"correct\":%d}", cell.tried, cell.correct);
    // Topics not practised are skipped, so the place in the array is not the topic's number: if
    // only 2 and 5 were practised, the first object carries index 2.
    topics += std::string(topics.empty() ? "" : ",") + "{\"index\":" + std::to_string(index) +
              ",\"name\":" + JsonText(records::TopicName(index)) + ",\"date\":" + JsonText(DateText(cell.date)) +
              counts;
  }
  return topics;
}

// A column's number, or null where the line's kind leaves it empty.
std::string Number(bool kept, int value) { return kept ? std::to_string(value) : "null"; }

}  // namespace

std::string HistoryJson(const std::vector<history::Line>& lines) {
  std::string out;
  for (const history::Line& line : lines) {
    const bool answer = line.kind == history::Kind::Answer;
    out += out.empty() ? "{" : ",{";
    out += "\"time\":" + JsonText(line.time) + ",\"last_name\":" + JsonText(line.last) +
           ",\"first_name\":" + JsonText(line.first);
    out += ",\"topic\":" + Number(true, line.topic) + ",\"kind\":" + JsonText(answer ? "answer" : "practice");
    out += ",\"problem\":" + JsonText(line.problem) + ",\"answer\":" + JsonText(line.answer) +
           ",\"right\":" + Number(answer, line.right ? 1 : 0) + ",\"mistake\":" + JsonText(line.mistake);
    out += ",\"tried\":" + Number(!answer, line.tried) + ",\"correct\":" + Number(!answer, line.correct) +
           ",\"percent\":" + Number(!answer, line.percent) + "}";
  }
  return out;
}

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // code; unsigned, it is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string PupilExportJson(const std::string& className, const std::string& last, const std::string& first,
                            const std::string& shown, const PupilRow* row, const std::vector<history::Line>& history) {
  // The record's spelling of the name wins over the one passed in, which serves only when there is
  // no record.
  return "{\"class\":" + JsonText(className) + ",\"last\":" + JsonText(row ? row->lastName : last) +
         ",\"first\":" + JsonText(row ? row->firstName : first) + ",\"shown\":" + JsonText(shown) + ",\"topics\":[" +
         (row ? TopicsJson(*row) : "") + "],\"history\":[" + HistoryJson(history) + "]}";
}

}  // namespace classroom
