// The page of one pupil: needs no script, prints as it is shown.
#include "formats/student_records.h"
#include "front_ends/classroom/dashboard.h"
#include "history/svg_plot.h"

namespace classroom {
namespace {

using history::Escaped;

constexpr char kHead[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";

// Begins by closing the title that kHead leaves open, so the page's title must be added between
// the two. On paper the links are dropped and the colours kept.
constexpr char kStyle[] = R"(</title>
<style>
body { font-family: sans-serif; margin: 1em; color: #111; max-width: 60em; }
h1 { font-size: 1.3em; } h2 { font-size: 1.1em; margin-top: 1.2em; }
table { border-collapse: collapse; font-size: .9em; margin: .5em 0; }
caption { text-align: left; font-weight: 600; padding: .2em 0; }
th, td { border: 1px solid #999; padding: .2em .4em; text-align: left; }
thead th { background: #eee; }
.plot svg { max-width: 100%; height: auto; }
@media print { .links { display: none; } * { print-color-adjust: exact; -webkit-print-color-adjust: exact; } }
</style>
</head>
<body>
)";

std::string TopicText(int topic) {
  // The range is checked before the name is looked up, so a number outside the table still gets a
  // label: -1 gives "topic -1".
  return topic >= 0 && topic < records::kTopicCount ? records::TopicName(topic) : "topic " + std::to_string(topic);
}

// One pass over the series fills both the plot and the table, so the two show the same points,
// from the start of the view's range onwards. A pupil without practices gets a table with headings
// and no rows.
std::string PracticeSection(const HistoryView& view, const history::Pupil& pupil) {
  const auto series = history::PracticeSeries(view.history->lines, pupil, RangeStart(view));
  std::vector<history::PlotSeries> plotted;
  std::string table =
      "<table><caption>Every Practice</caption><thead><tr><th scope=\"col\">Topic</th><th scope=\"col\">Date</th>"
      "<th scope=\"col\">Score</th></tr></thead><tbody>\n";
  for (const auto& [topic, points] : series) {
    history::PlotSeries line{TopicText(topic), {}};
    for (const auto& point : points) {
      line.points.push_back({point.when, point.percent});
      table += "<tr><th scope=\"row\">" + Escaped(line.name) + "</th><td>" +
               history::DayText(point.when, view.clock.offsetMinutes) + "</td><td>" + std::to_string(point.percent) +
               "%</td></tr>\n";
    }
    // The move comes after the last row is written, because the rows read the name from this
    // series.
    plotted.push_back(std::move(line));
  }
  return "<h2>Practice scores over time</h2>\n<div class=\"plot\">" +
         history::PercentPlot("Practice scores of " + pupil.first + " " + pupil.last, plotted,
                              view.clock.offsetMinutes) +
         "</div>\n" + table + "</tbody></table>\n";
}

// Counts over the same range as the practice section, but a pupil with nothing to count gets a
// sentence in place of a table.
std::string MistakeSection(const HistoryView& view, const history::Pupil& pupil) {
  const auto counts = history::MistakesByKind(view.history->lines, pupil, RangeStart(view));
  std::string out = "<h2>Mistakes by kind</h2>\n";
  if (counts.empty()) return out + "<p>No wrong answers.</p>\n";
  out +=
      "<table><caption>Wrong answers by mistake</caption><thead><tr><th scope=\"col\">Mistake</th>"
      "<th scope=\"col\">Answers</th></tr></thead><tbody>\n";
  for (const auto& [mistake, count] : counts)
    out += "<tr><th scope=\"row\">" + Escaped(MistakeWords(mistake)) + "</th><td>" + std::to_string(count) +
           "</td></tr>\n";
  return out + "</tbody></table>\n";
}

std::string MissedSection(const HistoryView& view, const history::Pupil& pupil) {
  // The view's range is not passed here, unlike in the other two sections, so choosing another
  // range leaves this list as it is. At most 20 problems are asked for.
  const auto missed = history::LastMissed(view.history->lines, pupil, 20);
  std::string out = "<h2>The last problems missed</h2>\n";
  if (missed.empty()) return out + "<p>None.</p>\n";
  out +=
      "<table><caption>The most recent first</caption><thead><tr><th scope=\"col\">When</th>"
      "<th scope=\"col\">Topic</th><th scope=\"col\">Problem</th><th scope=\"col\">Answer typed</th>"
      "<th scope=\"col\">Mistake</th></tr></thead><tbody>\n";
  // Only the first ten characters of the time are shown, which is the day when it is written like
  // 2026-01-05; a shorter text is shown whole.
  for (const auto& line : missed)
    out += "<tr><td>" + Escaped(line.time.substr(0, 10)) + "</td><td>" + Escaped(TopicText(line.topic)) + "</td><td>" +
           Escaped(line.problem) + "</td><td>" + Escaped(line.answer) + "</td><td>" +
           Escaped(MistakeWords(line.mistake)) + "</td></tr>\n";
  return out + "</tbody></table>\n";
}

}  // namespace

// Puts the page together from top to bottom: head, title, style, name, links, then the three
// sections. The sections read the lines through view.history, so it must not be null.
std::string PupilPage(const HistoryView& view, const history::Pupil& pupil) {
  const std::string name = pupil.first + " " + pupil.last;
  std::string out = kHead + Escaped(name) + ": Calcuvane Fractions" + kStyle;
  out += "<h1>" + Escaped(name) + "</h1>\n<p class=\"links\"><a href=\"" + Escaped(view.pageAddress) +
         "\">Back to the class</a></p>\n";
  // The address has the last name before the first, the reverse of the heading: Ann Lee's ends in
  // "Lee/Ann".
  out += RangeLinks(view, view.pupilAddress + pupil.last + "/" + pupil.first);
  out += PracticeSection(view, pupil) + MistakeSection(view, pupil) + MissedSection(view, pupil);
  return out + "</body>\n</html>\n";
}

}  // namespace classroom
