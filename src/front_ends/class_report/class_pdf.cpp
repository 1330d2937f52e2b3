/*
 * Draws the class table with libharu, whose origin is the bottom left corner, so rows go down the
 * page as y falls. NewPage sets y to the first row's place, and the writing loop lowers it row by
 * row and asks for another page when the margin is reached. Drawing calls are not checked one by
 * one: the error handler raises a flag, which is read before saving. Pages and font belong to the
 * document and go when it is freed.
 */
#include <hpdf.h>

#include <cstdio>

#include "front_ends/class_report/class_report.h"
#include "front_ends/class_report/history_page.h"

namespace class_report {

namespace {

// A4 landscape in points, a table of a heading row and pupil rows.
constexpr float kPageWidth = 842.0f, kPageHeight = 595.0f, kMargin = 24.0f;
constexpr float kRowHeight = 15.0f, kHeadingHeight = 30.0f, kFontSize = 7.0f;
constexpr float kNameWidth = 118.0f, kCellWidth = 46.0f, kDateWidth = 52.0f;

// libharu hands back the pointer given to HPDF_New, here the failed flag of WriteClassPdf, which
// must outlive the document.
void RecordError(HPDF_STATUS, HPDF_STATUS, void* failed) { *static_cast<bool*>(failed) = true; }

// The PDF's standard fonts know no UTF-8: what is no plain ASCII shows as '?'.
std::string Latin(const std::string& text) {
  // A UTF-8 lead byte gives one question mark and the continuation bytes (10xxxxxx) are dropped,
  // so a letter of two bytes, such as C3 A9, shows as a single '?'.
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      plain += static_cast<char>(c);
    } else if ((c & 0xC0) == 0xC0) {
      plain += '?';
    }
  }
  return plain;
}

void Fill(HPDF_Page page, classroom::Band band, float x, float y, float width) {
  // White stays for a band not named below, so such a cell still gets its outline.
  float r = 1, g = 1, b = 1;
  if (band == classroom::Band::Passed) r = 0.73f, g = 0.89f, b = 0.73f;
  if (band == classroom::Band::ExamplesAgain) r = 0.98f, g = 0.89f, b = 0.60f;
  if (band == classroom::Band::DemonstrationAgain) r = 0.95f, g = 0.70f, b = 0.70f;
  HPDF_Page_SetRGBFill(page, r, g, b);
  HPDF_Page_Rectangle(page, x, y, width, kRowHeight);
  HPDF_Page_FillStroke(page);
  // Text is painted in the fill colour too, so without going back to black the cell's text would
  // vanish into its background.
  HPDF_Page_SetRGBFill(page, 0, 0, 0);
}

// x and y are the cell's lower left corner; the offsets keep the text off the lines.
void Text(HPDF_Page page, HPDF_Font font, float x, float y, const std::string& text) {
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, font, kFontSize);
  HPDF_Page_TextOut(page, x + 2, y + 4.5f, Latin(text).c_str());
  HPDF_Page_EndText(page);
}

// The heading: topic names over two lines in their narrow columns.
void Headings(HPDF_Page page, HPDF_Font font, float top) {
  HPDF_Page_SetRGBFill(page, 0, 0, 0);
  Text(page, font, kMargin, top - kHeadingHeight + 2, "Pupil");
  for (int index = 0; index < records::kTopicCount; ++index) {
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, kFontSize - 1);
    // TextRect wraps the name within the column, one point in from each side, and takes the upper
    // edge before the lower one.
    HPDF_Page_TextRect(page, kMargin + kNameWidth + index * kCellWidth + 1, top,
                       kMargin + kNameWidth + (index + 1) * kCellWidth - 1, top - kHeadingHeight,
                       records::TopicName(index), HPDF_TALIGN_LEFT, nullptr);
    HPDF_Page_EndText(page);
  }
  const float after = kMargin + kNameWidth + records::kTopicCount * kCellWidth;
  Text(page, font, after, top - kHeadingHeight + 2, "Last Practice");
  Text(page, font, after + kDateWidth, top - kHeadingHeight + 2, "Next step");
}

void Row(HPDF_Page page, HPDF_Font font, const classroom::PupilRow& row, float y) {
  HPDF_Page_SetLineWidth(page, 0.3f);
  Text(page, font, kMargin, y, row.lastName + ", " + row.firstName);
  for (int index = 0; index < records::kTopicCount; ++index) {
    const classroom::TopicCell& cell = row.topics[index];
    const float x = kMargin + kNameWidth + index * kCellWidth;
    // The cell is filled before its text is written, as the fill would cover it, and before the
    // practice test, so that untouched topics also show in the grid.
    Fill(page, cell.band, x, y, kCellWidth);
    if (!cell.practised) continue;
    char text[48];
    // Tried comes first: 12 tried with 9 right and 75 percent reads "12/9 75%".
    std::snprintf(text, sizeof text, "%d/%d %d%%", cell.tried, cell.correct, cell.percent);
    Text(page, font, x, y, text);
  }
  const float after = kMargin + kNameWidth + records::kTopicCount * kCellWidth;
  Text(page, font, after, y, classroom::DateText(row.lastPractice));
  Text(page, font, after + kDateWidth, y, row.nextStep);
}

HPDF_Page NewPage(HPDF_Doc pdf, HPDF_Font font, std::size_t pupils, float& y) {
  HPDF_Page page = HPDF_AddPage(pdf);
  HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_LANDSCAPE);
  const std::string title = "The class: " + std::to_string(pupils) + (pupils == 1 ? " pupil" : " pupils") +
                            ", the last Practice of each topic as tried/right and score (green 80 and up "
                            "passed, yellow 50 to 79 Examples with Help again, red below 50 Demonstration again)";
  Text(page, font, kMargin, kPageHeight - kMargin - 10, title);
  Headings(page, font, kPageHeight - kMargin - 14);
  // The first row's lower edge: 595 - 24 - 14 - 30 - 15 = 512. At 15 points a row, the last one
  // that fits lies at 32, which makes 33 rows a page.
  y = kPageHeight - kMargin - 14 - kHeadingHeight - kRowHeight;
  return page;
}

}  // namespace

bool WriteClassPdf(const std::vector<classroom::PupilRow>& rows, const std::string& path, const ClassHistory* history) {
  bool failed = false;
  HPDF_Doc pdf = HPDF_New(RecordError, &failed);
  if (!pdf) return false;
  HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
  HPDF_Font font = HPDF_GetFont(pdf, "Helvetica", nullptr);
  float y = 0;
  // Made before the loop, so an empty class still gives a page with title and headings.
  HPDF_Page page = NewPage(pdf, font, rows.size(), y);
  for (const classroom::PupilRow& row : rows) {
    // Tested before a row is drawn, not after, so a class of exactly 33 does not leave an empty
    // page behind.
    if (y < kMargin) page = NewPage(pdf, font, rows.size(), y);
    Row(page, font, row, y);
    y -= kRowHeight;
  }
  if (history != nullptr) AddHistoryPage(pdf, font, rows, *history);
  // After any drawing error the save is skipped and no file is written; the document is freed
  // either way.
  if (!failed && HPDF_SaveToFile(pdf, path.c_str()) != HPDF_OK) failed = true;
  HPDF_Free(pdf);
  return !failed;
}

}  // namespace class_report
