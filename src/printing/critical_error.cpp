// The critical-error handler: while a report or worksheet prints, a device
// that fails may be retried or given up; any other device error ends the
// program. It lives with the print layer, whose flags it reads and sets.
#include <cctype>

#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/machine.h"
#include "printing/printing.h"

namespace printing {

dos::CriticalAction CriticalErrorHandler() {
  printAborted = 0;
  gfx::PopupWindow* window = gfx::OpenWindow(18, 8, 22, 32, 257);
  if (printingActive) {
    gfx::PutText(19, 20.0f, -1, "Something is wrong");
    gfx::PutText(20, 20.0f, -1, "with your printer!");
    gfx::PutText(21, 20.0f, -1, "Keep trying (Y/N)?");
    const char answer = static_cast<char>(std::toupper(static_cast<unsigned char>(input::GetKey("YyNn"))));
    gfx::CloseWindow(window);
    if (answer == 'N') {
      printAborted = 1;
      return dos::CriticalAction::Fail;
    }
    return dos::CriticalAction::Retry;
  }
  // The disk message goes inside its box, where it can be read on any screen.
  gfx::PutText(19, 20.0f, -1, "ERROR!!!!!  Your");
  gfx::PutText(20, 20.0f, -1, "disk may be damaged!");
  gfx::PutText(21, 20.0f, -1, "Press any Key");
  input::GetKey("");
  gfx::CloseWindow(window);
  dos::Exit(1);
}

}  // namespace printing
