/*
 * Turns the text of a request into checked names, topic bits and a record. The names taken from
 * the path come first, since the record in the body is then compared with them. Outputs are
 * written while checking, so after a false result they may be partly filled and must not be used.
 */
#include "front_ends/server/pupil_requests.h"

#include <cstring>

#include "catalogue/topic_catalogue.h"

namespace class_server {

namespace {

bool PutName(const std::string& name, char (&field)[16]) {
  if (!records::IsPupilName(name.data(), name.size())) return false;
  // Clearing the field first leaves zeros after the name: "Ada" is followed by 13 of them.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, name.data(), name.size());
  return true;
}

bool Fail(std::string& reason, const std::string& why) {
  reason = why;
  return false;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool PupilFromPath(const std::string& last, const std::string& first, records::StudentRecord& names,
                   std::string& reason) {
  names = {};
  if (!PutName(last, names.lastName)) return Fail(reason, "the last name is not 1 to 15 letters");
  if (!PutName(first, names.firstName)) return Fail(reason, "the first name is not 1 to 15 letters");
  return true;
}

bool ParseTopics(const std::string& header, records::TopicMask& topics, std::string& reason) {
  topics = 0;
  // A blank header means no topics, which is not an error.
  if (Trimmed(header).empty()) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = header.find(',', start);
    const std::string part =
        Trimmed(header.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    int index = 0;
    if (!catalogue::ParseIndex(part, index))
      return Fail(reason, std::string(kTopicsHeader) + " lists topics by their indexes 0 to " +
                              std::to_string(catalogue::kTopicCount - 1) + ", comma-separated");
    // Bits are joined with OR, so a topic listed twice counts once. For "0,4,9" the loop takes
    // "0", "4" and "9", and returns at the last because no comma follows it.
    topics = static_cast<records::TopicMask>(topics | records::TopicBit(index));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool RecordFromBody(const std::string& body, const records::StudentRecord& names, records::StudentRecord& record,
                    std::string& reason) {
  // The size must be exact before the copy, which would otherwise read past a short body.
  if (body.size() != records::kRecordBytes)
    return Fail(reason, "the body is not one 160-byte record but " + std::to_string(body.size()) + " bytes");
  std::memcpy(&record, body.data(), records::kRecordBytes);
  if (const char* problem = records::RecordProblem(record)) return Fail(reason, std::string("the record: ") + problem);
  if (!records::SamePupil(record, names)) return Fail(reason, "the record names another pupil than the path");
  return true;
}

bool HasEncodedSeparator(const std::string& target) {
  const std::string path = target.substr(0, target.find('?'));
  for (std::size_t at = path.find('%'); at != std::string::npos; at = path.find('%', at + 1)) {
    // An escape cut off by the end of the path, as in "a%2", has no two digits to compare. The
    // query was cut away before, so an encoded slash there does not count.
    if (at + 2 >= path.size()) break;
    const std::string code = path.substr(at + 1, 2);
    if (code == "2F" || code == "2f" || code == "5C" || code == "5c") return true;
  }
  return false;
}

}  // namespace class_server
