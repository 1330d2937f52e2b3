/*
 * Checks posted history lines and hands them to a HistoryStore, and gives the stored history back
 * as a CSV attachment. A post passes the size limit, then the names of the path, then a check of
 * each line; the store is called only when all have passed, so one bad line keeps the whole body
 * out. The store's outcome then picks the status. Nothing is held here between requests: the
 * lasting state is the store's.
 */
#include "front_ends/server/history_routes.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

#include "formats/student_records.h"
#include "front_ends/server/pupil_requests.h"
#include "history/mistakes.h"
#include "history/svg_plot.h"

namespace class_server {

namespace {

constexpr char kText[] = "text/plain; charset=utf-8";

void Say(HttpResponse& response, int status, const std::string& line) {
  response.status = status;
  response.set_content(line + "\n", kText);
}

bool KnownMistake(const std::string& name) {
  return std::any_of(std::begin(history::kMistakes), std::end(history::kMistakes),
                     [&](const char* known) { return name == known; });
}

// Why a line that reads cannot be this pupil's; empty when it can.
std::string Unfit(const history::Line& line, const std::string& last, const std::string& first) {
  if (line.last != last || line.first != first) return "names another pupil";
  // Topics count from 0, so kTopicCount itself is already out of range.
  if (line.topic < 0 || line.topic >= records::kTopicCount) return "names no topic of the tutor's";
  // A right answer must leave the mistake empty and a wrong one must name a known mistake; lines
  // of other kinds pass without this check.
  if (line.kind == history::Kind::Answer && (line.right ? !line.mistake.empty() : !KnownMistake(line.mistake)))
    return "names no mistake the tutor knows";
  return {};
}

// Cuts the first line off rest and returns it as a view, so the text behind it must outlive the
// result. "a\r\nb" gives "a" and leaves "b"; with no newline the whole remainder is the line and
// rest becomes empty, which ends the caller's loop.
std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

bool TakesHistoryBody(const std::string& method, const std::string& target) {
  const std::string path = target.substr(0, target.find('?'));
  constexpr std::string_view kEnd = "/history";
  // The size is compared first because the subtraction below would wrap round for a path shorter
  // than the ending.
  return method == "POST" && path.size() > kEnd.size() &&
         path.compare(path.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

bool HistoryFromBody(const std::string& body, const std::string& last, const std::string& first,
                     std::vector<history::Line>& lines, std::string& reason) {
  lines.clear();
  std::string_view rest = body;
  // Blank and header lines are counted too, so the number in the reason is that of the line in the
  // body as sent.
  for (int number = 1; !rest.empty(); ++number) {
    const std::string_view text = NextLine(rest);
    if (text.empty() || text == history::kHeader) continue;
    const auto line = history::ParseLine(text);
    const std::string unfit = line ? Unfit(*line, last, first) : "is not a line of the history";
    if (!unfit.empty()) {
      reason = "line " + std::to_string(number) + " " + unfit + ": nothing was kept";
      return false;
    }
    // A line that did not parse has a reason and returned above, so there is a value to take here.
    lines.push_back(*line);
  }
  return true;
}

void PostHistory(const HistoryStore& history, const HttpRequest& request, HttpResponse& response) {
  response.set_header("Cache-Control", "no-store");
  // A transport that lets larger bodies through for other routes (a
  // school's class list) still holds a history to its own limit.
  if (request.body.size() > kMostHistoryBytes)
    return Say(response, 413, "a history is sent at most 64 KiB at a time: nothing was kept");
  records::StudentRecord names;
  std::vector<history::Line> lines;
  std::string reason;
  if (!PupilFromPath(request.matches[1], request.matches[2], names, reason) ||
      !HistoryFromBody(request.body, request.matches[1], request.matches[2], lines, reason))
    return Say(response, 400, reason);
  int added = 0;
  switch (history.Add(lines, added)) {
    case HistoryOutcome::Kept: response.status = 204; return;
    case HistoryOutcome::LockNotHad:
      response.set_header("Retry-After", "5");
      return Say(response, 503, "the class file is busy: the history was not kept, send it again");
    case HistoryOutcome::Failed: break;
  }
  Say(response, 500, "the history could not be written: send it again later");
}

void GiveHistoryCsv(const HistoryStore& history, const std::string& className, HttpResponse& response) {
  const std::time_t now = std::time(nullptr);
  // Holding the shared pointer keeps the lines alive while the reference below is in use.
  const auto kept = history.Read(now);
  const history::ReadResult& read = *kept;
  std::string csv(history::kHeader);
  csv += "\n";
  csv.reserve(read.lines.size() * 80 + csv.size());
  for (const history::Line& line : read.lines) csv += history::FormatLine(line);
  std::string name;
  // The cast is needed because isalnum is undefined for negative values. The replacement keeps
  // quotes and line breaks out of the header: "3 B/c" becomes "3_B_c".
  for (char c : className) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  response.set_header("Cache-Control", "no-store");
  response.set_header("Content-Disposition", "attachment; filename=\"" + name + "-history-" +
                                                 history::DayText(now, LocalOffsetMinutes(now)) + ".csv\"");
  response.set_content(std::move(csv), "text/csv; charset=utf-8; header=present");
}

int LocalOffsetMinutes(std::time_t moment) {
  std::tm local{};
  ::localtime_r(&moment, &local);
  // tm_gmtoff is in seconds and includes summer time when it holds at that moment: 3600 gives 60,
  // and -12600 gives -210.
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace class_server
