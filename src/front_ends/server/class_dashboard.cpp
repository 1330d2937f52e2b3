/*
 * Builds the teacher's class page and a single pupil's page from the class file's rows and the
 * kept history. Both read the history through the place's store and gather it with the roster,
 * clock, term start and range asked in one HistoryView, from which the classroom code draws.
 * PracticeTrends goes to the class page alone, as the arrows beside its scores.
 */
#include "front_ends/server/class_dashboard.h"

#include <algorithm>

#include "front_ends/classroom/class_table.h"
#include "front_ends/classroom/dashboard.h"
#include "front_ends/server/class_page.h"
#include "front_ends/server/history_routes.h"
#include "front_ends/server/pupil_requests.h"
#include "school/term_start.h"

namespace class_server {

namespace {

constexpr char kNoHistory[] =
    "<div class=\"dashboard\"><p>No answers have been kept yet: who needs help, the week's mistakes and "
    "the plots appear here once the pupils have worked a Practice.</p></div>\n";

void Say(HttpResponse& response, int status, const std::string& line) {
  response.status = status;
  response.set_content(line + "\n", "text/plain; charset=utf-8");
}

std::vector<history::Pupil> Roster(const std::vector<classroom::PupilRow>& rows) {
  std::vector<history::Pupil> roster;
  for (const classroom::PupilRow& row : rows) roster.push_back({row.lastName, row.firstName});
  return roster;
}

// The view of the history a page of the place shows now.
classroom::HistoryView ViewOf(const DashboardPlace& place, const HttpRequest& request, const history::ReadResult& read,
                              const std::vector<classroom::PupilRow>& rows) {
  classroom::HistoryView view;
  // Only a pointer is stored, so the caller's shared pointer to the history must live until the
  // page is drawn; both callers hold it in kept.
  view.history = &read;
  view.roster = Roster(rows);
  view.clock.now = std::time(nullptr);
  view.clock.offsetMinutes = LocalOffsetMinutes(view.clock.now);
  view.termStart = TermStart(place.schoolDir, view.clock.offsetMinutes);
  view.range = classroom::RangeNamed(RangeAsked(request.target));
  view.pageAddress = place.pageAddress;
  view.pupilAddress = place.pupilAddress;
  return view;
}

}  // namespace

// Lines count in the order given, not by their times. Scores of 60, 80 and 70 leave the pair 80
// and 70, so the trend is -1; 70 twice at the end leaves no entry.
std::map<history::Pupil, std::map<int, int>> PracticeTrends(const std::vector<history::Line>& lines) {
  // The last two scores of each pupil's topic, in the order they were kept.
  std::map<history::Pupil, std::map<int, std::pair<int, int>>> lastTwo;
  std::map<history::Pupil, std::map<int, int>> seen;
  for (const history::Line& line : lines) {
    if (line.kind != history::Kind::Practice) continue;
    const history::Pupil pupil{line.last, line.first};
    auto& scores = lastTwo[pupil][line.topic];
    // The later score moves to first and the new one takes its place. After one Practice of 60 the
    // pair is 0 and 60, which only the count in seen keeps from passing as a rise.
    scores = {scores.second, line.percent};
    ++seen[pupil][line.topic];
  }
  std::map<history::Pupil, std::map<int, int>> trends;
  for (const auto& [pupil, topics] : lastTwo)
    for (const auto& [topic, scores] : topics)
      if (seen[pupil][topic] >= 2 && scores.first != scores.second)
        trends[pupil][topic] = scores.second > scores.first ? 1 : -1;
  return trends;
}

std::time_t TermStart(const std::string& schoolDir, int offsetMinutes) {
  std::string day;
  if (schoolDir.empty() || !school::ReadTermStart(schoolDir, day)) return 0;
  // Local midnight of that day, written as the history writes a time.
  const std::string offset = history::FormatTime(0, offsetMinutes).substr(19);
  // Ten characters of date and nine of time make the 19 cut off above, which leaves FormatTime's
  // offset. A day that does not parse gives 0, the same as no term set.
  return history::ParseTime(day + "T00:00:00" + offset).value_or(0);
}

std::string RangeAsked(const std::string& target) {
  const std::size_t query = target.find('?');
  if (query == std::string::npos) return {};
  // The added & lets the first pair match like later ones and keeps a name that merely ends in
  // range from matching.
  const std::string pairs = "&" + target.substr(query + 1);
  const std::size_t at = pairs.find("&range=");
  if (at == std::string::npos) return {};
  const std::size_t from = at + 7;
  // For /class?range=week&x=1 from is 7 and the next & is at 11, giving week. With no further &
  // the count runs past the end and substr stops there.
  return pairs.substr(from, pairs.find('&', from) - from);
}

void GiveDashboard(const DashboardPlace& place, const HttpRequest& request, const std::vector<std::uint8_t>& file,
                   HttpResponse& response) {
  const std::vector<classroom::PupilRow> rows = classroom::ClassRows(file);
  const auto kept = place.history->Read(std::time(nullptr));
  const history::ReadResult& read = *kept;
  const classroom::HistoryView view = ViewOf(place, request, read, rows);
  // Before any answer is kept there is nothing to reckon: every pupil would
  // show as not started.
  const std::string below = read.lines.empty() ? std::string(kNoHistory) : classroom::DashboardSections(view);
  ClassPageHistory extras{PracticeTrends(read.lines), below, place.pupilAddress};
  response.set_header("Content-Security-Policy", ClassPagePolicy());
  response.set_content(ClassPage(rows, &extras), "text/html; charset=utf-8");
}

void GivePupilPage(const DashboardPlace& place, const HttpRequest& request, const std::vector<std::uint8_t>& file,
                   HttpResponse& response) {
  records::StudentRecord names;
  std::string reason;
  if (!PupilFromPath(request.matches[1], request.matches[2], names, reason)) return Say(response, 400, reason);
  const history::Pupil pupil{request.matches[1], request.matches[2]};
  const std::vector<classroom::PupilRow> rows = classroom::ClassRows(file);
  const auto kept = place.history->Read(std::time(nullptr));
  const history::ReadResult& read = *kept;
  const classroom::HistoryView view = ViewOf(place, request, read, rows);
  // A pupil found in the history but not in the class file still has a page.
  const bool known = std::any_of(view.roster.begin(), view.roster.end(), [&](const auto& p) { return p == pupil; }) ||
                     std::any_of(read.lines.begin(), read.lines.end(), [&](const auto& l) { return Of(l, pupil); });
  if (!known) return Say(response, 404, "no pupil of that name");
  response.set_header("Content-Security-Policy", ClassPagePolicy());
  response.set_content(classroom::PupilPage(view, pupil), "text/html; charset=utf-8");
}

}  // namespace class_server
