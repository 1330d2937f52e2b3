// The print layer: one small stream over the printer description, used by
// the progress report and the worksheets. Positions given to the routines
// are inches; -1.0 stands for the margin. Every routine returns at once
// while printAborted is set.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/printer_description.h"
#include "platform/machine.h"

namespace printing {

// Installed at start-up: while printing, a failing device may be retried or
// given up; any other device error shows the disk box and ends the program.
dos::CriticalAction CriticalErrorHandler();

constexpr int kMaxJobs = 2;
constexpr double kMarginEdge = -1.0;

struct PrintJob {
  dos::File stream;
  std::unique_ptr<PrinterDescription> description;
  std::int16_t lineNumber = 1;  // 1-based on the page
  std::int16_t pageNumber = 1;
  double leftMargin = 0.0;  // device units
  double rightMargin = 0.0;
  double pageOffset = 0.0;  // moved over at the start of each line
  std::int16_t linesPerPage = 66;
  std::int16_t currentFont = 0;
  double charWidth = 0.0;  // device units
  double x = 0.0;          // from the left edge of the printable line
  bool atLineStart = true;
  bool bold = false;
  bool underline = false;
  bool specialChars = false;  // off: "_" and "^" print as themselves

  bool operator==(const PrintJob&) const = default;
};

// ---- everything of the print layer's that changes while the program runs ----
struct PrintingState {
  // The print run's flags, shared with the critical-error handler.
  volatile std::uint8_t printingActive = 0;  // a report or worksheet is being printed
  volatile std::uint8_t printAborted = 0;    // the pupil gave up in the retry box
  PrintJob printJobs[kMaxJobs];
  int openJobCount = 0;  // 0 to 2
  int currentJob = -1;   // the last opened, or -1

  bool operator==(const PrintingState&) const = default;
};
extern PrintingState state;

inline volatile std::uint8_t& printingActive = state.printingActive;
inline volatile std::uint8_t& printAborted = state.printAborted;
inline PrintJob (&printJobs)[kMaxJobs] = state.printJobs;
inline int& openJobCount = state.openJobCount;
inline int& currentJob = state.currentJob;

// True while the pupil has given up: every print routine returns at once.
inline bool Aborted() { return printAborted != 0; }

// The current job while it has a stream, else null.
PrintJob* ActiveJob();

// Reads baseName + ".pd", opens its device and resets the job. 0 on
// success, -1 when the description is missing or unusable, the device
// cannot be opened, or two jobs are open already.
int OpenPrinterJob(const char* baseName);
void ClosePrinterJob();
// A run the pupil gave up: the jobs are let go without sending anything more.
void AbandonPrinterJobs();
// The start state: no job open, not printing, not given up.
void ResetPrinting();

void PrintCentredLine(double left, double right, const char* text);
void PrintCentred(double left, double right, const char* text);
void PrintNewLines(int count);
void PrintFormFeed();
void PrintChar(char ch);

void PrintNewLine();
void PrintString(const char* text);
double TextWidthInches(const char* text);
void MoveRight(double units);
void SelectPrinterFont(int font);
void ResetPrinterJob();
void SendCountedString(const CountedSequence& sequence);

// One byte to the current job's stream. A refused byte raises the critical
// error (a device does so itself; a plain file on a full disk is asked here)
// until it is written or the pupil gives up. False when it was not written.
bool SendByte(std::uint8_t byte);

}  // namespace printing
