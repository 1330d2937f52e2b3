// The printer-readiness loop around one print run, shared by the progress
// report and the worksheets.
#pragma once

namespace printing {

enum class PrintRunEnd {
  Escaped,   // ESC at the readiness prompt: nothing printed
  GaveUp,    // the pupil gave up in the printer's retry box
  Finished,  // printed, closed, "All done!" acknowledged
};

// Asks the pupil to ready the printer, opens the job (offering to try again
// while the printer does not respond), runs printBody with the job open and
// closes it. beforePrompt, if given, runs before each readiness prompt.
PrintRunEnd RunPrintJob(void (*beforePrompt)(), void (*printBody)());

}  // namespace printing
