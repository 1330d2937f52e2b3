// The program entry and its main loop.
#include "base/random.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "instructions/instructions.h"
#include "lessons/engine/lesson_menus.h"
#include "platform/machine.h"
#include "printing/printing.h"
#include "records/progress_report.h"
#include "records/student_record.h"
#include "shell/shell.h"
#include "worksheets/worksheets.h"

namespace shell {
namespace {

using Activity = void (*)();
// The activities of the menu's choices 1 to 5.
constexpr Activity kActivities[5] = {lessons::RunLessons, instructions::ShowInstructions, records::ProgressReport,
                                     worksheets::WorksheetMenu, ConfirmQuit};

}  // namespace

// A subsystem that gains globals needs its reset called here, or a test fixture starts with what
// the test before it left.
void ResetProgramState() {
  base::ResetRandom();
  gfx::ResetGraphics();
  input::ResetInput();
  printing::ResetPrinting();
  records::ResetRecords();
  lessons::ResetLessons();
  worksheets::ResetWorksheets();
  instructions::ResetInstructions();
}

void TutorMain() {
  // Comes before StartUp, which sets some of the same state and would otherwise have it wiped. The
  // error handler is also in place before StartUp looks for the data files.
  ResetProgramState();
  dos::SetCriticalErrorHandler(printing::CriticalErrorHandler);
  StartUp();
  ShowSplash();
  for (;;) {
    const char choice = MainMenu();
    // '3' gives index 2, the progress report; a character outside '1' to '5' just brings the menu
    // back.
    if (choice >= '1' && choice <= '5') kActivities[choice - '1']();
  }
}

}  // namespace shell
