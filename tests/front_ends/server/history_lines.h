// Lines of a class's history as a pupil's page posts them, for the
// servers' tests, and what a command printed.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "history/history_line.h"

namespace server_test {

// A time as the headless runner writes it (+00:00).
std::string At(std::time_t moment);

history::Line LineOf(std::time_t when, const char* last, const char* first, int topic, history::Kind kind);

// One answer's line: right when `mistake` is empty.
std::string Answer(std::time_t when, const char* last, const char* first, int topic, const char* problem,
                   const char* typed, const char* mistake);
// One finished Practice's line, its percent as the record keeps it.
std::string Practice(std::time_t when, const char* last, const char* first, int topic, int tried, int correct);

// Standard output of a shell command.
std::string OutputOf(const std::string& command);

// How many times `part` stands in `text`, none overlapping.
std::size_t Count(const std::string& text, const std::string& part);

}  // namespace server_test
