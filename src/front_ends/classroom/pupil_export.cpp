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
    std::snprintf(counts, sizeof counts, ",\"tried\":%d,\"correct\":%d}", cell.tried, cell.correct);
    topics += std::string(topics.empty() ? "" : ",") + "{\"index\":" + std::to_string(index) +
              ",\"name\":" + JsonText(records::TopicName(index)) + ",\"date\":" + JsonText(DateText(cell.date)) +
              counts;
  }
  return topics;
}

}  // namespace

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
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
                            const std::string& shown, const PupilRow* row) {
  return "{\"class\":" + JsonText(className) + ",\"last\":" + JsonText(row ? row->lastName : last) +
         ",\"first\":" + JsonText(row ? row->firstName : first) + ",\"shown\":" + JsonText(shown) + ",\"topics\":[" +
         (row ? TopicsJson(*row) : "") + "],\"history\":[]}";
}

}  // namespace classroom
