// The main menu and the quit question.
#include <cctype>

#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/machine.h"
#include "shell/shell.h"

namespace shell {
namespace {

// Draws two screens over the background kept on page 2: the menu, whose chosen digit goes back to
// the caller as a character, and the question that must be answered before the program ends.
constexpr const char* kMenuItems[5] = {"1.  Fraction Lessons   ", "2.  Read Instructions  ", "3.  Progress Report    ",
                                       "4.  Worksheets         ", "5.  Quit               "};

}  // namespace

// Drawn whole from page 2 each time, so nothing an activity left survives.
char MainMenu() {
  gfx::CopyPage(2, 0);
  gfx::PutShape(gfx::logoSlot, 8, 54);
  gfx::DrawBox(12, 1, 24, 38, 1);
  for (int i = 0; i < 5; ++i) gfx::PutText(static_cast<std::uint8_t>(14 + 2 * i), 21.0f, 3, kMenuItems[i]);
  input::EnableMelody();
  const char key = input::PromptKey(20.0f, " Make selection (1, 2, 3, 4, or 5) ", "12345", 2, 0);
  input::StopMelody();
  return key;
}

void ConfirmQuit() {
  gfx::CopyPage(2, 0);
  gfx::PutShape(gfx::logoSlot, 8, 62);
  gfx::PopupWindow* window = gfx::OpenWindow(14, 1, 24, 38, 1);
  gfx::PutText(18, 20.0f, 3, "Are you sure you want to quit?");
  // Both cases are accepted and folded to capitals, so 'n' and 'N' pass the same test below.
  const char answer = static_cast<char>(std::toupper(
      static_cast<unsigned char>(input::PromptKey(20.0f, " Press 'Y' for YES or 'N' for NO ", "YyNn", 2, 0))));
  gfx::CloseWindow(window);
  // Only N comes back, and the main loop then shows the menu again.
  if (answer != 'N') dos::Exit(0);
}

}  // namespace shell
