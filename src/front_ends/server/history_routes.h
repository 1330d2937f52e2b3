// The class's history through the server: the lines a pupil's page posts
// after each Practice, and the whole history as CSV for the teacher. Each
// handler takes the class's history, so that a server of many classes adds
// a route a class with one line.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "front_ends/server/history_store.h"
#include "front_ends/server/http_message.h"
#include "history/history_line.h"

namespace class_server {

constexpr std::size_t kMostHistoryBytes = 64 * 1024;

// A POST of a pupil's history: it may carry up to kMostHistoryBytes.
bool TakesHistoryBody(const std::string& method, const std::string& target);

// The lines of a posted history, each checked: it reads as a line, names
// the pupil of the path and a topic of the tutor's, and an answer's mistake
// is one the tutor names (none when right). A header line is passed over.
// False with a one-line reason.
bool HistoryFromBody(const std::string& body, const std::string& last, const std::string& first,
                     std::vector<history::Line>& lines, std::string& reason);

// POST .../pupils/{last}/{first}/history, the names matches[1] and [2]:
// 204 once the new lines are on disk; lines already kept are not added again.
void PostHistory(const HistoryStore& history, const HttpRequest& request, HttpResponse& response);

// The class's history as a CSV attachment "NAME-history-YYYY-MM-DD.csv".
void GiveHistoryCsv(const HistoryStore& history, const std::string& className, HttpResponse& response);

// Minutes east of UTC of this computer's time zone at a moment.
int LocalOffsetMinutes(std::time_t moment);

}  // namespace class_server
