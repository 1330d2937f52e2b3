// The print head: characters, moves, centring, line and page counts.
#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "printing/printing.h"

namespace printing {
namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kTab = 9;
constexpr int kTabColumns = 8;

bool Printable(std::uint8_t code) { return code >= 32 && code <= 127; }

// The largest count one positioning command can carry, by move mode;
// 0 where the mode carries no count (or repeats its step without limit).
int MoveModeLimit(std::int16_t moveMode) {
  switch (moveMode) {
    case 1: return 255;  // one byte
    case 2: return 99;   // at most two digits
    case 3: return 255;  // one byte and its run of zeros
    default: return 0;
  }
}

// One positioning command for `count` units as the mode sends it.
void SendMoveCommand(const PrinterDescription& description, int count) {
  SendCountedString(description.moveSequence);
  if (Aborted()) return;
  switch (description.moveMode) {
    case 1: SendByte(static_cast<std::uint8_t>(count)); break;
    case 2:
      if (count > 9 && !SendByte(static_cast<std::uint8_t>(count / 10 + '0'))) return;
      SendByte(static_cast<std::uint8_t>(count % 10 + '0'));
      break;
    case 3:
      if (!SendByte(static_cast<std::uint8_t>(count))) return;
      for (int i = 0; i < count + 1 && !Aborted(); ++i) SendByte(0);
      break;
    default: break;
  }
  if (Aborted()) return;
  SendCountedString(description.moveSuffix);
}

// Whole units by the description's positioning command. A count too large
// for the mode goes as several commands, so the head lands where x says.
void SendFineMove(PrintJob& job, long units) {
  const PrinterDescription& description = *job.description;
  if (description.moveMode == 0) {
    // The step itself is the unit: sent n times, then one suffix.
    long count = units + description.moveCountOffset;
    if (count < 1) {
      SendCountedString(description.moveSuffix);
    } else {
      SendCountedString(description.moveSequence);
      for (long i = 1; i < count && !Aborted(); ++i) SendCountedString(description.moveSequence);
      if (!Aborted()) SendCountedString(description.moveSuffix);
    }
    if (!Aborted() && description.reselectAfterMove != 0) SelectPrinterFont(job.currentFont);
    return;
  }
  int limit = MoveModeLimit(description.moveMode);
  long piece = limit > 0 ? std::max<long>(1, limit - description.moveCountOffset) : units;
  while (units > 0 && !Aborted()) {
    long part = std::min(units, piece);
    SendMoveCommand(description, static_cast<int>(part + description.moveCountOffset));
    if (!Aborted() && description.reselectAfterMove != 0) SelectPrinterFont(job.currentFont);
    units -= part;
  }
}

}  // namespace

void MoveRight(double units) {
  PrintJob* job = ActiveJob();
  if (job == nullptr || !(units > 0.0)) return;
  if (job->atLineStart) {
    job->atLineStart = false;
    MoveRight(job->pageOffset + job->leftMargin);
    if (Aborted()) return;
    job->x = job->leftMargin;
  }
  while (job->charWidth <= units && !Aborted()) {
    if (!SendByte(' ')) return;
    units -= job->charWidth;
    job->x += job->charWidth;
  }
  if (Aborted()) return;
  long count = static_cast<long>(units);
  job->x = std::trunc(job->x + 0.5);
  if (count == 0) return;
  job->x += static_cast<double>(count);
  if (job->description->unitsPerInch < 60.0) {
    // No fine positioning: spaces of font 0.
    std::int16_t former = job->currentFont;
    if (former != 0) SelectPrinterFont(0);
    for (long i = 0; i < count && !Aborted(); ++i) SendByte(' ');
    if (former != 0 && !Aborted()) SelectPrinterFont(former);
    return;
  }
  SendFineMove(*job, count);
}

void PrintNewLine() {
  PrintJob* job = ActiveJob();
  if (job == nullptr) return;
  if (!SendByte(kLineFeed)) return;
  if (!SendByte(kCarriageReturn)) return;
  job->x = job->leftMargin;
  job->atLineStart = true;
  if (++job->lineNumber > job->linesPerPage) {
    job->lineNumber = 1;
    ++job->pageNumber;
  }
}

void PrintNewLines(int count) {
  for (int i = 0; i < count && !Aborted(); ++i) PrintNewLine();
}

void PrintFormFeed() {
  PrintJob* job = ActiveJob();
  if (job == nullptr) return;
  std::int16_t page = job->pageNumber;
  // Line feeds to the end of the page: no form-feed byte is sent.
  while (ActiveJob() != nullptr && job->pageNumber == page && !Aborted()) PrintNewLine();
}

void PrintChar(char ch) {
  PrintJob* job = ActiveJob();
  auto code = static_cast<std::uint8_t>(ch);
  if (job == nullptr || code == 0 || Aborted()) return;
  if (code == kLineFeed) {
    PrintNewLine();
    return;
  }
  if (code == kFormFeed) {
    PrintFormFeed();
    return;
  }
  if (code == kTab) {
    // To the next multiple of eight characters from the left margin.
    double column = std::floor((job->x - job->leftMargin) / job->charWidth + 1e-9);
    double stop = job->leftMargin + (std::floor(column / kTabColumns) + 1) * kTabColumns * job->charWidth;
    if (stop > job->rightMargin) {
      PrintNewLine();
      return;
    }
    MoveRight(stop - job->x);
    return;
  }
  if (!Printable(code)) return;
  if (job->x + job->charWidth > job->rightMargin) {
    PrintNewLine();
    if (Aborted()) return;
  }
  if (job->atLineStart) {
    job->atLineStart = false;
    MoveRight(job->pageOffset);
    job->x = 0.0;
    MoveRight(job->leftMargin);
    if (Aborted()) return;
  }
  if (!SendByte(code)) return;
  job->x += job->charWidth;
}

void PrintString(const char* text) {
  for (; *text != '\0' && !Aborted(); ++text) PrintChar(*text);
}

double TextWidthInches(const char* text) {
  PrintJob* job = ActiveJob();
  if (job == nullptr) return 0.0;
  int count = 0;
  while (Printable(static_cast<std::uint8_t>(text[count]))) ++count;
  return count * job->charWidth / job->description->unitsPerInch;
}

void PrintCentred(double left, double right, const char* text) {
  PrintJob* job = ActiveJob();
  if (job == nullptr || Aborted()) return;
  double units = job->description->unitsPerInch;
  double from = left == kMarginEdge ? job->leftMargin : left * units;
  double to = right == kMarginEdge ? job->rightMargin : right * units;
  double start = from + (to - from - TextWidthInches(text) * units) / 2.0;
  // Text wider than the line starts at its left edge and wraps where it
  // would pass the right margin, rather than being lost.
  start = std::max(start, job->leftMargin);
  // Text that would overlap what is already on the line is left out.
  if (job->x > start) return;
  MoveRight(start - job->x);
  if (!Aborted()) PrintString(text);
}

void PrintCentredLine(double left, double right, const char* text) {
  PrintCentred(left, right, text);
  if (!Aborted()) PrintNewLine();
}

}  // namespace printing
