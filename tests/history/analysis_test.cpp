/*
 * Checks how history lines become help notes, mistake tallies, weekly pass counts and a pupil's
 * plot. Two builders make the lines in memory, with times counted back from one fixed moment, so
 * no result depends on the real clock or on a file. The last test carries practice points, grouped
 * by topic, on into SVG text and checks the markers and the escaped title.
 */
#include "history/analysis.h"

#include <gtest/gtest.h>

#include "history/svg_plot.h"

namespace history {
namespace {

// Wednesday 2027-01-06 12:00 UTC; the server one hour east.
constexpr std::time_t kNow = 1799236800;
constexpr Clock kClock{kNow, 60};
constexpr std::time_t kDay = 86400;

Line Practice(const char* first, int topic, int percent, std::time_t when) {
  Line line;
  line.time = FormatTime(when, 60);
  line.last = "LEE";
  line.first = first;
  line.topic = topic;
  line.kind = Kind::Practice;
  line.tried = 10;
  line.percent = percent;
  return line;
}

// Relies on a new Line being a wrong answer by default, as neither kind nor right is set here.
Line Wrong(const char* first, const char* mistake, std::time_t when) {
  Line line;
  line.time = FormatTime(when, 60);
  line.last = "LEE";
  line.first = first;
  line.topic = 1;
  line.problem = "3/8+1/8";
  line.answer = "4/16";
  line.mistake = mistake;
  return line;
}

// Matches the first name alone, which is enough while everyone here is called LEE. Comparing the
// whole list also catches a second, unwanted reason.
std::vector<HelpReason> ReasonsFor(const std::vector<HelpNote>& notes, const char* first) {
  std::vector<HelpReason> reasons;
  for (const HelpNote& note : notes)
    if (note.pupil.first == first) reasons.push_back(note.reason);
  return reasons;
}

TEST(Analysis, WeeksRunFromMondayInTheServersTimeZone) {
  // Wednesday noon goes back to Monday 00:00 local, which is Sunday 23:00 UTC, so DayText needs
  // the offset too or it would name the Sunday.
  EXPECT_EQ(DayText(WeekStart(kNow, 60), 60), "2027-01-04");
  EXPECT_EQ(WeekStart(kNow, 60) + 60 * 60, WeekStart(kNow, 0)) << "local midnight is an hour earlier in UTC";
  // Sunday 23:30 local is still the week before.
  EXPECT_EQ(DayText(WeekStart(1798934400 + 22 * 3600 + 1800, 60), 60), "2026-12-28");
}

TEST(Analysis, WhoNeedsHelpAndWhy) {
  const std::vector<Line> lines = {
      Practice("TWICE", 2, 60, kNow - 3 * kDay),  Practice("TWICE", 2, 70, kNow - kDay),
      Practice("MENDED", 2, 60, kNow - 3 * kDay), Practice("MENDED", 2, 90, kNow - kDay),
      Practice("IDLE", 1, 95, kNow - 20 * kDay),  Practice("SLIP", 1, 95, kNow - kDay),
      Wrong("SLIP", "no-carry", kNow - kDay),     Wrong("SLIP", "no-carry", kNow - kDay),
      Wrong("SLIP", "other", kNow - kDay),        Practice("FEW", 1, 95, kNow - kDay),
      Wrong("FEW", "no-carry", kNow - kDay),      Wrong("FEW", "no-carry", kNow),
  };
  // The second argument names pupils apart from the lines, so NEW is noted without having any.
  // MENDED's 60 is followed by 90 on the same topic, which clears it. SLIP has no-carry in two of
  // three wrong answers this week.
  const auto notes = NeedsHelp(lines, {{"LEE", "NEW"}, {"LEE", "MENDED"}}, kClock);
  EXPECT_EQ(ReasonsFor(notes, "TWICE"), std::vector{HelpReason::FailedTwice});
  EXPECT_TRUE(ReasonsFor(notes, "MENDED").empty());
  EXPECT_EQ(ReasonsFor(notes, "IDLE"), std::vector{HelpReason::Idle});
  EXPECT_EQ(ReasonsFor(notes, "SLIP"), std::vector{HelpReason::SameMistake});
  EXPECT_TRUE(ReasonsFor(notes, "FEW").empty()) << "fewer than three wrong answers this week";
  EXPECT_EQ(ReasonsFor(notes, "NEW"), std::vector{HelpReason::NotStarted});
}

TEST(Analysis, TheWeeksMistakesMostCommonFirstWithAnExample) {
  const std::vector<Line> lines = {Wrong("A", "not-reduced", kNow - 10 * kDay), Wrong("A", "other", kNow),
                                   Wrong("B", "no-carry", kNow), Wrong("C", "no-carry", kNow)};
  const auto tallies = CommonMistakes(lines, kClock);
  ASSERT_EQ(tallies.size(), 2u);
  EXPECT_EQ(tallies[0].mistake, "no-carry");
  EXPECT_EQ(tallies[0].count, 2);
  EXPECT_EQ(tallies[0].problem, "3/8+1/8");
  EXPECT_EQ(tallies[1].mistake, "other");
}

TEST(Analysis, PassesCountedInTheirWeek) {
  const std::vector<Line> lines = {Practice("A", 1, 80, kNow - 8 * kDay), Practice("A", 2, 79, kNow),
                                   Practice("B", 1, 100, kNow)};
  // The start, 29 December, lies in the week of the 28th and now in the week of 4 January, hence
  // two entries. 80 is a pass and 79 is not, which leaves only B's 100 in the second.
  const auto weeks = PassedByWeek(lines, kNow - 8 * kDay, kClock);
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks[0].passed, 1);
  EXPECT_EQ(weeks[1].passed, 1);
}

TEST(Analysis, APupilsPlotHasAPointForEachPractice) {
  const std::vector<Line> lines = {Practice("A", 1, 50, kNow - 5 * kDay), Practice("A", 1, 85, kNow - kDay),
                                   Practice("A", 3, 40, kNow), Practice("B", 1, 99, kNow)};
  const auto series = PracticeSeries(lines, {"LEE", "A"}, 0);
  std::vector<PlotSeries> plotted;
  for (const auto& [topic, points] : series) {
    PlotSeries s{"topic " + std::to_string(topic), {}};
    for (const Point& point : points) s.points.push_back({point.when, point.percent});
    plotted.push_back(s);
  }
  const std::string svg = PercentPlot("A <LEE>", plotted, 60);
  std::size_t points = 0;
  // Searching from at + 1 steps past the match just found. A has two points in topic 1 and one in
  // topic 3, so three points and two legend entries make five.
  for (std::size_t at = svg.find("<path transform"); at != std::string::npos; at = svg.find("<path transform", at + 1))
    ++points;
  EXPECT_EQ(points, 3u + plotted.size()) << "a marker a Practice, and one a series in the legend";
  EXPECT_NE(svg.find("A &lt;LEE&gt;"), std::string::npos);
  EXPECT_EQ(svg.find("<LEE>"), std::string::npos);
}

}  // namespace
}  // namespace history
