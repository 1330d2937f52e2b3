// Everything a school keeps about one pupil, as the JSON a school hands
// over when asked: {"class","last","first","shown","topics":[{"index",
// "name","date","tried","correct"}],"history":[{the history's columns}]}.
#pragma once

#include <string>

#include <vector>

#include "front_ends/classroom/class_table.h"
#include "history/history_line.h"

namespace classroom {

// `row`: the pupil's record, null when the class file has none; `shown`:
// the name as the class list wrote it, "" when not on a list.
std::string PupilExportJson(const std::string& className, const std::string& last, const std::string& first,
                            const std::string& shown, const PupilRow* row, const std::vector<history::Line>& history);

// The lines of a history as JSON objects, the columns their keys, numbers
// as numbers, null where a line's kind leaves a column empty.
std::string HistoryJson(const std::vector<history::Line>& lines);

// The text as a JSON string, quotes included.
std::string JsonText(const std::string& text);

}  // namespace classroom
