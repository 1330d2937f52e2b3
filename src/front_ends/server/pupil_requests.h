// What a pupil's page sends, checked before anything is read or saved:
// the names in the path, the topics header, the record in the body. Each
// check gives a one-line reason when it fails (the answer is 400).
#pragma once

#include <string>

#include "formats/student_records.h"

namespace class_server {

constexpr char kTopicsHeader[] = "X-Calcuvane-Topics";

// /api/pupils/{last}/{first}: each 1 to 15 letters. Fills the names of an
// otherwise zero record.
bool PupilFromPath(const std::string& last, const std::string& first, records::StudentRecord& names,
                   std::string& reason);

// "0,4,9": the indexes of the topics the page ran since sign-in; empty for none.
bool ParseTopics(const std::string& header, records::TopicMask& topics, std::string& reason);

// Exactly one record the tutor could have made, of the pupil the path names.
bool RecordFromBody(const std::string& body, const records::StudentRecord& names, records::StudentRecord& record,
                    std::string& reason);

// A request target whose path holds an encoded slash or backslash: a name
// can never hold one, and the path must not be read as more parts than it shows.
bool HasEncodedSeparator(const std::string& target);

}  // namespace class_server
