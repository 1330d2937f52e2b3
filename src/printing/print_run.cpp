#include "printing/print_run.h"

#include "graphics/graphics.h"
#include "input/input.h"
#include "printing/printing.h"

namespace printing {
namespace {

const char kPrinterBaseName[] = "PAK\\Printer";

void ShowReadinessPrompt() {
  gfx::DrawBox(14, 3, 23, 36, 1);
  gfx::PutText(16, 20.0f, 3, " Make sure your printer is ");
  gfx::PutText(18, 20.0f, 3, " ready and press ENTER ");
}

// Giving up ends the run for good: its job is let go and a later error
// on the disk is a disk error again. The abort flag stays set until the
// next run begins, so every print routine still in the caller returns.
PrintRunEnd GiveUp() {
  AbandonPrinterJobs();
  printingActive = 0;
  return PrintRunEnd::GaveUp;
}

}  // namespace

PrintRunEnd RunPrintJob(void (*beforePrompt)(), void (*printBody)()) {
  bool promptShown = false;
  for (;;) {
    if (!promptShown) {
      if (beforePrompt != nullptr) beforePrompt();
      ShowReadinessPrompt();
    }
    if (input::GetKey("\r\033") == '\033') return PrintRunEnd::Escaped;
    // Every run starts clean, whatever an earlier run that was given up left.
    AbandonPrinterJobs();
    printAborted = 0;
    printingActive = 1;
    if (OpenPrinterJob(kPrinterBaseName) == 0) break;
    if (printAborted) return GiveUp();
    // Not printing while the pupil sees to the printer.
    printingActive = 0;
    // The readiness prompt stays up with the news below it, on the box's
    // last row, where a fresh box would wipe it before the pupil reads it.
    ShowReadinessPrompt();
    gfx::PutText(23, 20.0f, 3, " Your printer is not responding. ");
    gfx::PutText(24, 20.0f, 3, " ENTER to try again - ESC to quit ");
    promptShown = true;
  }
  gfx::DrawBox(14, 3, 24, 36, 1);
  printBody();
  if (printAborted) return GiveUp();
  ClosePrinterJob();
  if (printAborted) return GiveUp();
  printingActive = 0;
  gfx::PutText(22, 20.0f, 3, "All done!");
  input::PromptKey(20.0f, " Press any Key ", "", 2, 0);
  gfx::CopyPage(2, 0);
  return PrintRunEnd::Finished;
}

}  // namespace printing
