#include "graphics/graphics.h"
#include "input/input.h"
#include "instructions/info_layout.h"
#include "instructions/instructions.h"

namespace instructions {

InstructionsState state;

void ResetInstructions() { state = InstructionsState{}; }

namespace {
std::uint8_t& row = state.row;
bool& pageHasTitle = state.pageHasTitle;

constexpr const char kMore[] = " Press any Key for More ";
constexpr const char kEnd[] = " Press any Key ";

void DrawInstructionsBox() { gfx::DrawBox(12, 1, 24, 38, 1); }

void WaitForMore() { input::PromptKey(20, kMore, "", 2, 0); }

// "$": more on the same page, below its title.
void ClearBelowTitle() {
  WaitForMore();
  gfx::ClearBox(72, 64, 16, 128);
  row = kBelowTitleRow;
}

// "@": a new page.
void NewPage() {
  WaitForMore();
  DrawInstructionsBox();
  row = kFirstTextRow;
  pageHasTitle = false;
}

void ShowTitle(const char* title) {
  gfx::PutText(kTitleRow, 20.0f, 2, title);
  row = kBelowTitleRow;
  pageHasTitle = true;
}

void ShowTextLine(const char* text) {
  // A page that runs out of rows goes on after a key, like "$" under a title
  // or "@" without one, so no line is ever drawn over the box's bottom edge.
  if (row > kLastTextRow) {
    if (pageHasTitle)
      ClearBelowTitle();
    else
      NewPage();
  }
  gfx::PutText(row, 20.0f, 3, text);
  ++row;
}
}  // namespace

void ShowInstructions() {
  row = kFirstTextRow;
  pageHasTitle = false;
  gfx::CopyPage(2, 0);
  gfx::PutShape(gfx::logoSlot, 8, 54);
  DrawInstructionsBox();

  dos::File file = dos::Open("PAK\\Info.DAT", "rt");
  if (!file) return;

  char line[kLineBuffer];
  while (ReadInfoLine(line, file.get())) {
    if (IsContinuation()) {
      ShowTextLine(line);
      continue;
    }
    switch (line[0]) {
      case '#': ShowTitle(line + 1); break;
      case '$': ClearBelowTitle(); break;
      case '@': NewPage(); break;
      default: ShowTextLine(line); break;
    }
  }
  input::DiscardKeys();
  dos::Close(file);
  input::PromptKey(20, kEnd, "", 2, 0);
}

}  // namespace instructions
