// The teacher's dashboard beyond the grid, from the class's history: who
// needs help, the week's common mistakes and the topics passed week by week,
// each plot with its numbers as a table beside it; and a page for each pupil.
// HTML fragments and pages, plots drawn in them as SVG, no script needed.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "history/analysis.h"
#include "history/history_file.h"

namespace classroom {

enum class Range { Week, Term, All };
// "week", "term", "all"; anything else is the term.
Range RangeNamed(const std::string& name);

struct HistoryView {
  const history::ReadResult* history = nullptr;
  std::vector<history::Pupil> roster;  // the class list; empty without one
  history::Clock clock{};
  std::time_t termStart = 0;  // 0: the start of the history
  Range range = Range::Term;
  std::string pageAddress;   // this page, for the range links: "/class", "/classes/5B"
  std::string pupilAddress;  // a pupil's page without the names: "/pupils/", "/classes/5B/pupils/"
};

// The first moment the range shows.
std::time_t RangeStart(const HistoryView& view);

// "Show: this week, this term, all", links to `address` with ?range=.
std::string RangeLinks(const HistoryView& view, const std::string& address);

// The sections below the grid of the class view.
std::string DashboardSections(const HistoryView& view);

// The whole page of one pupil: the Practices over time, the mistakes by
// kind, the last problems missed with the answers typed.
std::string PupilPage(const HistoryView& view, const history::Pupil& pupil);

// Why a pupil is on the needs-help list, in a teacher's words.
std::string HelpText(const history::HelpNote& note);

// What a mistake's name says to a teacher: "added the denominators".
const char* MistakeWords(const std::string& mistake);

}  // namespace classroom
