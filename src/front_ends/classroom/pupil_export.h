// Everything a school keeps about one pupil, as the JSON a school hands
// over when asked: {"class","last","first","shown","topics":[{"index",
// "name","date","tried","correct"}],"history":[]}.
#pragma once

#include <string>

#include "front_ends/classroom/class_table.h"

namespace classroom {

// `row`: the pupil's record, null when the class file has none; `shown`:
// the name as the class list wrote it, "" when not on a list.
std::string PupilExportJson(const std::string& className, const std::string& last, const std::string& first,
                            const std::string& shown, const PupilRow* row);

// The text as a JSON string, quotes included.
std::string JsonText(const std::string& text);

}  // namespace classroom
