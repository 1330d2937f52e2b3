/*
 * Prints the signed-in pupil's tried and correct counts for each topic, grouped by category.
 * ProgressReport makes sure there is a pupil, then hands PrintReport to RunPrintJob, which calls
 * it with the job open and closes the job afterwards. The figures come from the shared
 * state.currentRecord, so that must be filled first. Giving up at the printer sets the abort flag,
 * which is tested after nearly every print step so that the report stops early.
 */
#include "records/progress_report.h"

#include <cstdio>
#include <cstring>

#include "catalogue/topic_catalogue.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "printing/print_run.h"
#include "printing/printing.h"
#include "records/student_record.h"

namespace records {
namespace {

constexpr int kReportLineBytes = 80;
constexpr int kPaddingBytes = 55;

using printing::Aborted;

void PrintLine(const char* text) { printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, text); }

// A line of `count` copies of ch.
void PrintRule(char ch, int count) {
  // The count must stay below 80 to leave room for the terminator; the 78 used here fits.
  char line[kReportLineBytes];
  std::memset(line, ch, count);
  line[count] = '\0';
  PrintLine(line);
}

}  // namespace

void PrintReportHeader() {
  printing::PrintNewLines(2);
  if (Aborted()) return;
  PrintLine("Progress Report for Partelle");
  if (Aborted()) return;
  char line[kReportLineBytes];
  // The stored names are read as their 16 bytes, terminated or not.
  std::snprintf(line, sizeof line, "%.16s %.16s", state.currentRecord.firstName, state.currentRecord.lastName);
  PrintLine(line);
  if (Aborted()) return;
  printing::PrintNewLines(1);
  if (Aborted()) return;
  PrintRule('=', 78);
  if (Aborted()) return;
  printing::PrintChar('\n');
}

void PrintReport() {
  gfx::PutText(18, 20.0f, 3, "Printing Report...");
  PrintReportHeader();
  if (Aborted()) return;
  PrintLine("                                         Tried      Correct");
  if (Aborted()) return;
  char line[kReportLineBytes];
  for (int category = 1; category <= catalogue::kCategoryCount; ++category) {
    char padding[kPaddingBytes + 1];
    // Lines are centred, so a short title would drift to the middle; padding each to 55
    // characters, and cutting longer ones there, starts them all at the same column.
    std::snprintf(padding, sizeof padding, "%-*s", kPaddingBytes, catalogue::CategoryOf(category)->reportTitle);
    PrintLine(padding);
    if (Aborted()) return;
    for (int level = 1; level <= catalogue::LevelsOf(category); ++level) {
      const int index = TopicIndex(category, level);
      // Catalogue numbers count from 1, while the record's tables are reached through the row and
      // column worked out from the index.
      const int c = TopicRow(index), l = TopicColumn(index);
      // The topic's name padded to 28 characters, the longest name's length.
      std::snprintf(line, sizeof line, "%-28s          %2d        %2d", TopicName(index),
                    state.currentRecord.topicTried[c][l], state.currentRecord.topicCorrect[c][l]);
      PrintLine(line);
      if (Aborted()) return;
    }
    printing::PrintNewLines(1);
    if (Aborted()) return;
  }
  printing::PrintFormFeed();
}

void ProgressReport() {
  gfx::CopyPage(2, 0);
  if (!state.pupilSignedIn) EnterPupilName();
  printing::RunPrintJob(nullptr, PrintReport);
}

}  // namespace records
