/*
 * Builds the HTML of the teacher's dashboard as strings from a HistoryView. DashboardSections
 * joins the range links, the notes on left-out lines and three sections, each of which runs its
 * own analysis over the same history lines. The chosen range moves only the start of the weekly
 * plot, through RangeStart; the help list and the common mistakes depend on the clock alone.
 * Names, help texts, problems and answers go through Escaped as they enter the markup, while
 * HelpText itself returns plain text that the PDF report can use too.
 */
#include "front_ends/classroom/dashboard.h"

#include <algorithm>

#include "formats/student_records.h"
#include "history/svg_plot.h"

namespace classroom {
namespace {

using history::Escaped;

// The left side must match the mistake names in the history's lines. The right side has to read
// well both in a table and before "in 3 of 5 wrong answers this week", where HelpText puts it.
constexpr std::pair<const char*, const char*> kMistakeWords[] = {
    {"denominators-added", "added the denominators"},
    {"not-reduced", "did not reduce"},
    {"reduced-wrongly", "reduced wrongly"},
    {"no-carry", "did not carry"},
    {"no-borrow", "did not borrow"},
    {"wrong-common-denominator", "took a wrong common denominator"},
    {"whole-wrong", "whole number wrong"},
    {"other", "another mistake"},
};

std::string TopicText(int topic) {
  // A topic number outside the table is shown as a number, such as "topic 99", rather than used as
  // an index.
  return topic >= 0 && topic < records::kTopicCount ? records::TopicName(topic) : "topic " + std::to_string(topic);
}

std::string PupilText(const history::Pupil& pupil) { return pupil.last + ", " + pupil.first; }

std::string PupilLink(const HistoryView& view, const history::Pupil& pupil) {
  // The address prefix must end in a slash: "/pupils/" gives "/pupils/LAST/FIRST". The address
  // stands in a quoted attribute, so it is escaped like the text.
  return "<a href=\"" + Escaped(view.pupilAddress + pupil.last + "/" + pupil.first) + "\">" +
         Escaped(PupilText(pupil)) + "</a>";
}

std::string HistoryNotes(const history::ReadResult& read) {
  std::string out;
  if (read.headCut) out += "<p>The history is very long: only its most recent part is shown.</p>\n";
  // Both kinds of lost line are told as one number, as on the report's page.
  const int skipped = read.unreadable + read.torn;
  if (skipped)
    out += "<p>" + std::to_string(skipped) + " lines of the history could not be read and are left out.</p>\n";
  if (read.aheadOfClock)
    out += "<p>" + std::to_string(read.aheadOfClock) +
           " lines are dated more than a day ahead: a computer's clock may be running ahead.</p>\n";
  return out;
}

}  // namespace

std::string HelpText(const history::HelpNote& note) {
  // The reason decides which fields of the note count: `topic` for FailedTwice; `mistake`, `count`
  // and `of` for SameMistake. For Idle, `count` is a number of days.
  switch (note.reason) {
    case history::HelpReason::FailedTwice: return "under 80 twice running in " + TopicText(note.topic);
    case history::HelpReason::SameMistake:
      return std::string(MistakeWords(note.mistake)) + " in " + std::to_string(note.count) + " of " +
             std::to_string(note.of) + " wrong answers this week";
    case history::HelpReason::Idle: return "no Practice for " + std::to_string(note.count) + " days";
    case history::HelpReason::NotStarted: return "not started";
  }
  return "";
}

namespace {

std::string NeedsHelpSection(const HistoryView& view, const std::vector<history::Line>& lines) {
  const auto notes = history::NeedsHelp(lines, view.roster, view.clock);
  std::string out = "<section aria-labelledby=\"help\"><h2 id=\"help\">Needs help</h2>\n";
  // The early return has to close the section itself, since the closing tags below are not
  // reached.
  if (notes.empty()) return out + "<p>Nobody at the moment.</p></section>\n";
  out += "<ul>\n";
  for (const auto& note : notes)
    out += "<li>" + PupilLink(view, note.pupil) + ": " + Escaped(HelpText(note)) + "</li>\n";
  return out + "</ul></section>\n";
}

std::string MistakesSection(const HistoryView& view, const std::vector<history::Line>& lines) {
  const auto tallies = history::CommonMistakes(lines, view.clock);
  std::string out = "<section aria-labelledby=\"mistakes\"><h2 id=\"mistakes\">This week's common mistakes</h2>\n";
  if (tallies.empty()) return out + "<p>No wrong answers this week.</p></section>\n";
  out +=
      "<table><caption>Wrong answers this week by mistake</caption><thead><tr><th scope=\"col\">Mistake</th>"
      "<th scope=\"col\">Answers</th><th scope=\"col\">For example</th></tr></thead><tbody>\n";
  for (const auto& tally : tallies)
    out += "<tr><th scope=\"row\">" + Escaped(MistakeWords(tally.mistake)) + "</th><td>" + std::to_string(tally.count) +
           "</td><td>" + Escaped(tally.problem) + " answered " + Escaped(tally.answer) + "</td></tr>\n";
  return out + "</tbody></table></section>\n";
}

std::string PassedSection(const HistoryView& view, const std::vector<history::Line>& lines) {
  const auto weeks = history::PassedByWeek(lines, RangeStart(view), view.clock);
  std::vector<history::Bar> bars;
  std::string table =
      "<table><caption>Topics passed each week (Practices of 80 and up)</caption><thead><tr>"
      "<th scope=\"col\">Week of</th><th scope=\"col\">Passed</th></tr></thead><tbody>\n";
  for (const auto& week : weeks) {
    const std::string day = history::DayText(week.weekStart, view.clock.offsetMinutes);
    // The bar's label leaves out the first five characters, the "YYYY-" of the day, to stay
    // narrow; the table keeps the whole day. Both are filled in one loop, so the plot and its
    // numbers agree.
    bars.push_back({day.substr(5), week.passed});
    table += "<tr><th scope=\"row\">" + day + "</th><td>" + std::to_string(week.passed) + "</td></tr>\n";
  }
  return "<section aria-labelledby=\"passed\"><h2 id=\"passed\">Topics passed week by week</h2>\n<div class=\"plot\">" +
         history::BarPlot("Topics passed each week", bars) + "</div>\n" + table + "</tbody></table></section>\n";
}

}  // namespace

std::string RangeLinks(const HistoryView& view, const std::string& address) {
  // These names go into the links and come back through RangeNamed, so the two must be changed
  // together.
  static constexpr std::pair<Range, const char*> kRanges[] = {
      {Range::Week, "week"}, {Range::Term, "term"}, {Range::All, "all"}};
  std::string out = "<p class=\"links\">Show: ";
  for (const auto& [range, name] : kRanges) {
    const std::string label = range == Range::Week ? "this week" : range == Range::Term ? "this term" : "all";
    if (range == view.range)
      out += "<strong aria-current=\"page\">" + label + "</strong> ";
    else
      out += "<a href=\"" + Escaped(address) + "?range=" + name + "\">" + label + "</a> ";
  }
  return out + "</p>\n";
}

Range RangeNamed(const std::string& name) {
  if (name == "week") return Range::Week;
  if (name == "all") return Range::All;
  // A missing or misspelt name also gets the term.
  return Range::Term;
}

const char* MistakeWords(const std::string& mistake) {
  // Names are compared exactly, and one that is not in the table gets the same words as "other".
  // The result points to a string literal, so callers may keep it.
  for (const auto& [name, words] : kMistakeWords)
    if (mistake == name) return words;
  return "another mistake";
}

std::time_t RangeStart(const HistoryView& view) {
  std::time_t first = view.clock.now;
  // A time that does not parse leaves `first` as it is. The search starts from now, so lines dated
  // ahead do not move it, and an empty history gives now.
  for (const auto& line : view.history->lines) first = std::min(first, history::ParseTime(line.time).value_or(first));
  switch (view.range) {
    case Range::Week: return history::WeekStart(view.clock.now, view.clock.offsetMinutes);
    // The later of the two, so the plot does not open with weeks before the first line: a term
    // begun ten weeks ago with four weeks of history starts four weeks back. A term start of 0
    // means none is set.
    case Range::Term: return view.termStart ? std::max(view.termStart, first) : first;
    case Range::All: break;
  }
  return first;
}

std::string DashboardSections(const HistoryView& view) {
  // `view.history` is null by default and must be set before this call or RangeStart.
  const auto& lines = view.history->lines;
  return "<div class=\"dashboard\">\n" + RangeLinks(view, view.pageAddress) + HistoryNotes(*view.history) +
         NeedsHelpSection(view, lines) + MistakesSection(view, lines) + PassedSection(view, lines) + "</div>\n";
}

}  // namespace classroom
