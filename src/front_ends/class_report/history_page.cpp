/*
 * Draws one A4 landscape page into the report's PDF: a title, a line on what the history reader
 * left out, the pupils who need help, and a bar for each week's passed topics. AddHistoryPage
 * works down from the top margin by taking line heights off y, since PDF coordinates grow upwards.
 * The bars are placed from the bottom margin instead, so the length of the list does not move
 * them. Text goes through Say, and the figures come from the history functions, which get the same
 * lines and clock.
 */
#include "front_ends/class_report/history_page.h"

#include <algorithm>
#include <string>

#include "front_ends/classroom/dashboard.h"
#include "history/svg_plot.h"

namespace class_report {

namespace {

// A4 landscape in points.
constexpr float kPageWidth = 842.0f, kPageHeight = 595.0f, kMargin = 36.0f;
constexpr float kLine = 13.0f, kFontSize = 9.0f;
constexpr int kMostWeeks = 26;  // half a year of bars fits the page's width
// The first entry stands at y 496 and the sixteenth at 301, so the "and more" line falls at 288,
// still above the plot's heading at 260.
constexpr int kMostNotes = 16;  // the help list stops above the plot
constexpr std::time_t kWeek = 7 * 86400;
constexpr float kPlotHeight = 180.0f;

// Bytes from 0x80 up are dropped, so a UTF-8 letter beyond ASCII disappears whole instead of
// printing as stray signs. TextOut works only between BeginText and EndText, so each call opens
// and closes its own text block.
void Say(HPDF_Page page, HPDF_Font font, float size, float x, float y, const std::string& text) {
  std::string plain;
  for (unsigned char c : text)
    if (c < 0x80) plain += static_cast<char>(c);
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, font, size);
  HPDF_Page_TextOut(page, x, y, plain.c_str());
  HPDF_Page_EndText(page);
}

std::vector<history::Pupil> RosterOf(const std::vector<classroom::PupilRow>& rows) {
  std::vector<history::Pupil> roster;
  for (const classroom::PupilRow& row : rows) roster.push_back({row.lastName, row.firstName});
  return roster;
}

// What the reader of the history left out, in a line; empty when nothing.
std::string ReadNote(const history::ReadResult& read) {
  std::string note;
  if (read.headCut) note += "The history is very long: only its most recent part is shown. ";
  if (read.unreadable + read.torn > 0)
    note += std::to_string(read.unreadable + read.torn) + " lines could not be read and are left out. ";
  if (read.aheadOfClock > 0)
    note += std::to_string(read.aheadOfClock) + " lines are dated more than a day ahead: a clock may run ahead.";
  return note;
}

float HelpList(HPDF_Page page, HPDF_Font font, const std::vector<history::HelpNote>& notes, float y) {
  Say(page, font, 12, kMargin, y, "Needs help");
  y -= kLine + 4;
  if (notes.empty()) Say(page, font, kFontSize, kMargin, y, "Nobody at the moment.");
  const int shown = std::min(static_cast<int>(notes.size()), kMostNotes);
  for (int i = 0; i < shown; ++i, y -= kLine) {
    const history::HelpNote& note = notes[static_cast<std::size_t>(i)];
    Say(page, font, kFontSize, kMargin, y,
        note.pupil.last + ", " + note.pupil.first + ": " + classroom::HelpText(note));
  }
  if (static_cast<int>(notes.size()) > shown)
    Say(page, font, kFontSize, kMargin, y, "and " + std::to_string(notes.size() - shown) + " more");
  return y - kLine;
}

void WeekBars(HPDF_Page page, HPDF_Font font, const std::vector<history::WeekTally>& weeks, int offsetMinutes,
              float bottom) {
  Say(page, font, 12, kMargin, bottom + kPlotHeight + 24, "Topics passed per week (Practices of 80 and up)");
  // Starting at 1 avoids a division by zero when no week has a pass. With a best week of 4, a week
  // of 2 gets 90 of the 180 points.
  int most = 1;
  for (const history::WeekTally& week : weeks) most = std::max(most, week.passed);
  // 26 weeks give slots of about 29.6 points. An empty list counts as one slot here, and then only
  // the base line is drawn.
  const float slot = (kPageWidth - 2 * kMargin) / static_cast<float>(std::max<std::size_t>(weeks.size(), 1));
  HPDF_Page_SetLineWidth(page, 0.5f);
  HPDF_Page_MoveTo(page, kMargin, bottom);
  HPDF_Page_LineTo(page, kPageWidth - kMargin, bottom);
  HPDF_Page_Stroke(page);
  for (std::size_t i = 0; i < weeks.size(); ++i) {
    const float x = kMargin + slot * static_cast<float>(i);
    const float height = kPlotHeight * static_cast<float>(weeks[i].passed) / static_cast<float>(most);
    HPDF_Page_SetGrayFill(page, 0.55f);
    HPDF_Page_Rectangle(page, x + slot * 0.15f, bottom, slot * 0.7f, height);
    HPDF_Page_Fill(page);
    // The fill gray colours text as well, so it returns to black before the numbers are written.
    HPDF_Page_SetGrayFill(page, 0);
    Say(page, font, 7, x + slot * 0.3f, bottom + height + 3, std::to_string(weeks[i].passed));
    Say(page, font, 6, x + slot * 0.1f, bottom - 10, history::DayText(weeks[i].weekStart, offsetMinutes).substr(5));
  }
}

}  // namespace

void AddHistoryPage(HPDF_Doc pdf, HPDF_Font font, const std::vector<classroom::PupilRow>& rows,
                    const ClassHistory& history) {
  HPDF_Page page = HPDF_AddPage(pdf);
  HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_LANDSCAPE);
  const std::vector<history::Line>& lines = history.read.lines;
  float y = kPageHeight - kMargin - 12;
  Say(page, font, 14, kMargin, y,
      "The class's history, as of " + history::DayText(history.clock.now, history.clock.offsetMinutes));
  y -= kLine;
  const std::string note = ReadNote(history.read);
  if (!note.empty()) Say(page, font, kFontSize, kMargin, y, note);
  y -= kLine + 8;
  HelpList(page, font, history::NeedsHelp(lines, RosterOf(rows), history.clock), y);
  // From the first line on, at most half a year back.
  std::time_t from = history.clock.now;
  for (const history::Line& line : lines) {
    const std::optional<std::time_t> when = history::ParseTime(line.time);
    if (when) from = std::min(from, *when);
  }
  // One week less than kMostWeeks, because the current week takes a bar too. Times that do not
  // parse were passed over above; with no usable line, `from` is still now.
  from = std::max(from, history.clock.now - (kMostWeeks - 1) * kWeek);
  WeekBars(page, font, history::PassedByWeek(lines, from, history.clock), history.clock.offsetMinutes, kMargin + 20);
}

}  // namespace class_report
