// The teacher's class page as a dashboard (the grid with each score's
// trend, and under it who needs help, the week's mistakes and the topics
// passed week by week) and a pupil's own page, both drawn from the class
// file and its history.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "front_ends/server/history_store.h"
#include "front_ends/server/http_message.h"
#include "history/analysis.h"

namespace class_server {

struct DashboardPlace {
  const HistoryStore* history = nullptr;
  std::string pageAddress;   // "/class"
  std::string pupilAddress;  // "/pupils/": a pupil's page without the names
  std::string schoolDir;     // where the term's start is kept; empty: none
};

// Each pupil's last Practice of a topic against the one before it: 1
// better, -1 worse (the same score, or one Practice only, is left out).
std::map<history::Pupil, std::map<int, int>> PracticeTrends(const std::vector<history::Line>& lines);

// The start of the term set for the school (local midnight), 0 when none is set.
std::time_t TermStart(const std::string& schoolDir, int offsetMinutes);

// ?range=week|term|all of a request's target; empty when not given.
std::string RangeAsked(const std::string& target);

void GiveDashboard(const DashboardPlace& place, const HttpRequest& request, const std::vector<std::uint8_t>& file,
                   HttpResponse& response);
// The pupil of matches[1] (last) and [2] (first).
void GivePupilPage(const DashboardPlace& place, const HttpRequest& request, const std::vector<std::uint8_t>& file,
                   HttpResponse& response);

}  // namespace class_server
