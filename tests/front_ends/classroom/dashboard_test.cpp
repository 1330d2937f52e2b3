/*
 * Builds small practice histories in memory and checks the HTML made from them for a class and for
 * one pupil. Practice and Wrong each make one history line; a test collects them in a ReadResult,
 * and ViewOf joins that to a fixed clock and page addresses. The view only points at the
 * ReadResult, so the result must outlive it. The checks search the finished page for phrases,
 * links and escaped text.
 */
#include "front_ends/classroom/dashboard.h"

#include <gtest/gtest.h>

namespace classroom {
namespace {

constexpr std::time_t kNow = 1799236800;  // Wednesday 2027-01-06 12:00 UTC
constexpr std::time_t kDay = 86400;

history::Line Practice(const char* first, int topic, int percent, std::time_t when) {
  history::Line line;
  line.time = history::FormatTime(when, 0);
  line.last = "LEE";
  line.first = first;
  line.topic = topic;
  line.kind = history::Kind::Practice;
  line.tried = 10;
  line.percent = percent;
  return line;
}

// Starts from a Practice line and turns it into a wrong answer on topic 1. The angle brackets in
// the answer are there to show whether the page escapes them.
history::Line Wrong(const char* first, std::time_t when) {
  history::Line line = Practice(first, 1, 0, when);
  line.kind = history::Kind::Answer;
  line.problem = "3/8+1/8";
  line.answer = "4/<16>";
  line.mistake = "denominators-added";
  return line;
}

HistoryView ViewOf(const history::ReadResult& read) {
  HistoryView view;
  view.history = &read;
  view.clock = {kNow, 0};
  view.pageAddress = "/classes/5B";
  view.pupilAddress = "/classes/5B/pupils/";
  return view;
}

TEST(Dashboard, APupilWhoFailedTwiceIsOnTheNeedsHelpList) {
  history::ReadResult read;
  read.lines = {Practice("ANN", 2, 60, kNow - 3 * kDay), Practice("ANN", 2, 70, kNow - kDay), Wrong("ANN", kNow)};
  const std::string html = DashboardSections(ViewOf(read));
  const std::size_t help = html.find("Needs help");
  ASSERT_NE(help, std::string::npos);
  // Searching from the heading onward shows that the link comes after it, not merely somewhere on
  // the page.
  EXPECT_NE(html.find("<a href=\"/classes/5B/pupils/LEE/ANN\">LEE, ANN</a>: under 80 twice running in", help),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("added the denominators</th><td>1</td><td>3/8+1/8 answered 4/&lt;16&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<16>"), std::string::npos) << "what a pupil typed is escaped";
}

TEST(Dashboard, WhatCouldNotBeReadIsSaidNotHidden) {
  history::ReadResult read;
  read.headCut = true;
  // The page adds these 2 unreadable lines to the 1 torn one and reports 3.
  read.unreadable = 2;
  read.torn = 1;
  read.aheadOfClock = 1;
  const std::string html = DashboardSections(ViewOf(read));
  EXPECT_NE(html.find("only its most recent part is shown"), std::string::npos);
  EXPECT_NE(html.find("3 lines of the history could not be read"), std::string::npos);
  EXPECT_NE(html.find("clock may be running ahead"), std::string::npos);
}

TEST(Dashboard, APupilsPageHasEveryPracticeAndTheLastMisses) {
  history::ReadResult read;
  read.lines = {Practice("ANN", 2, 60, kNow - 3 * kDay), Practice("ANN", 2, 70, kNow - kDay),
                Practice("ANN", 4, 90, kNow), Practice("BOB", 4, 90, kNow), Wrong("ANN", kNow)};
  HistoryView view = ViewOf(read);
  view.range = Range::All;
  const std::string html = PupilPage(view, {"LEE", "ANN"});
  std::size_t rows = 0;
  const std::size_t table = html.find("<caption>Every Practice</caption>");
  ASSERT_NE(table, std::string::npos);
  // A Practice row ends in a percentage cell, so counting those endings from the caption onward
  // counts the rows. The three are Ann's; Bob's Practice and Ann's wrong answer must not add to
  // them.
  for (std::size_t at = html.find("%</td></tr>", table); at != std::string::npos; at = html.find("%</td></tr>", at + 1))
    ++rows;
  EXPECT_EQ(rows, 3u);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("<td>3/8+1/8</td><td>4/&lt;16&gt;</td>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace classroom
