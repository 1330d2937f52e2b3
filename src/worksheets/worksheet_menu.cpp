// The worksheet menus: the kind, then the level, then the print run.
#include <cctype>
#include <cstdio>

#include "catalogue/topic_catalogue.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/lesson_selection.h"
#include "printing/print_run.h"
#include "worksheets/worksheets.h"

namespace worksheets {
namespace {

// What the last key of each menu becomes: 'C' - 'A' is 2 and '5' - '0' is 5. Both lie just past
// the real choices, so they must be caught before they index a title table.
constexpr std::int16_t kReturnToMainMenu = 2;
constexpr std::int16_t kBackToKinds = 5;

const char* const KindTitles[2] = {"Adding Fractions ", "Subtracting Fractions "};
const char* const WorksheetLevelTitles[4] = {"Level I ", "Level II ", "Level III ", "Level IV "};
const char* const LevelMenuLines[4] = {". Level I        ", ". Level II       ", ". Level III      ",
                                       ". Level IV       "};

// Cuts text longer than 31 characters to fit the title with its terminator.
void SetTitle(char (&title)[32], const char* text) { std::snprintf(title, sizeof title, "%s", text); }

// A, B or C into currentCategory (0 adding, 1 subtracting, 2 back).
void ChooseKind() {
  gfx::PopupWindow* window = gfx::OpenWindow(14, 1, 24, 38, 1);
  gfx::PutText(16, 20.0f, 3, "Which do you want a worksheet for?");
  gfx::PutText(18, 20.0f, 3, "A. Adding Fractions    ");
  gfx::PutText(20, 20.0f, 3, "B. Subtract Fractions  ");
  gfx::PutText(22, 20.0f, 3, "C. Return to Main Menu ");
  // The cast to unsigned char keeps toupper defined for a negative char. Either case of a letter
  // then gives the same kind: 'b' becomes 'B', and 'B' - 'A' is 1, subtracting.
  char key = static_cast<char>(std::toupper(
      static_cast<unsigned char>(input::PromptKey(20.0f, " Make selection (A, B, or C) ", "AaBbCc", 2, 0))));
  lessons::currentCategory = static_cast<std::int16_t>(key - 'A');
  gfx::ClearBox(80, 24, 0, 184);
  gfx::CloseWindow(window);
}

// 1 to 4 into currentLevel, or 5 for the kind menu again.
void ChooseLevel() {
  gfx::PopupWindow* window = gfx::OpenWindow(10, 1, 24, 38, 1);
  char line[32];
  for (int i = 1; i <= 4; ++i) {
    // The levels stand on rows 11, 14, 17 and 20, each with its sheet name one row below, which
    // leaves row 23 for the way back.
    int row = 11 + 3 * (i - 1);
    std::snprintf(line, sizeof line, "%d%s", i, LevelMenuLines[i - 1]);
    gfx::PutText(static_cast<std::uint8_t>(row), 14.0f, 3, line);
    // The result is used unchecked, so the catalogue must have a sheet at levels 1 to 4 of both
    // kinds.
    gfx::PutTextAt(static_cast<std::uint8_t>(row + 1), 9, 1,
                   catalogue::FindSheet(lessons::currentCategory, i)->sheetName);
  }
  std::snprintf(line, sizeof line, "%d%s", 5, ". Worksheet Menu ");
  gfx::PutText(23, 14.0f, 3, line);
  std::snprintf(line, sizeof line, " Make selection (1-%d) ", 5);
  char key = input::PromptKey(19.0f, line, "12345", 2, 0);
  lessons::currentLevel = static_cast<std::int16_t>(key - '0');
  gfx::CloseWindow(window);
}

// Clears what the menu windows covered before the readiness prompt.
void ClearMenuArea() { gfx::ClearBox(80, 104, 40, 80); }

// Relies on the level and topic titles that WorksheetMenu sets before it starts the print job.
void PrintWorksheets() {
  char line[80];
  std::snprintf(line, sizeof line, "%s - %s", lessons::levelTitle, lessons::topicTitle);
  gfx::PutText(13, 20.0f, 1, line);
  MakeWorksheets();
}

}  // namespace

// Also false for the menus' own "back" values, as no sheet has them as its kind or level.
bool ValidWorksheetChoice() { return catalogue::FindSheet(lessons::currentCategory, lessons::currentLevel) != nullptr; }

// Loops from kind to level to printing until the user returns to the main menu or a print run is
// given up. Each "back" value is tested before the choice is used as an index, so that order has
// to stay.
void WorksheetMenu() {
  gfx::CopyPage(2, 0);
  for (;;) {
    ChooseKind();
    if (lessons::currentCategory == kReturnToMainMenu) return;
    SetTitle(lessons::categoryTitle, KindTitles[lessons::currentCategory]);
    ChooseLevel();
    if (lessons::currentLevel == kBackToKinds) continue;
    SetTitle(lessons::levelTitle, WorksheetLevelTitles[lessons::currentLevel - 1]);
    SetTitle(lessons::topicTitle, catalogue::FindSheet(lessons::currentCategory, lessons::currentLevel)->sheetName);
    switch (printing::RunPrintJob(ClearMenuArea, PrintWorksheets)) {
      // This break leaves only the switch: the page is copied again and the kind menu comes back,
      // as it does after a finished run.
      case printing::PrintRunEnd::Escaped: gfx::CopyPage(2, 0); break;
      case printing::PrintRunEnd::GaveUp: return;
      case printing::PrintRunEnd::Finished: break;
    }
  }
}

}  // namespace worksheets
