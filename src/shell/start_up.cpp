// The start-up sequence and the check for the data files.
#include <cstdio>

#include "base/random.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/machine.h"
#include "printing/printing.h"
#include "shell/shell.h"

namespace shell {
namespace {

// Tested in this order; the list ends with an empty name.
constexpr const char* kDataFiles[] = {"INFO.DAT", "LOGO1.PCX", "MORVEK.PCX", "READ_CAR.PCX", "PRINTER.PD", ""};

}  // namespace

int CheckDataFiles() {
  for (const char* const* name = kDataFiles; **name; ++name) {
    char path[80];
    std::snprintf(path, sizeof path, "PAK\\%s", *name);
    if (!dos::Exists(path)) return 0;
  }
  return 1;
}

void StartUp() {
  printing::printingActive = 0;
  printing::printAborted = 0;
  if (!CheckDataFiles()) {
    gfx::SetVideoMode(3);
    platform::ConsolePrintf("ERROR:\n\nSome of the files necessary to run this program\n");
    platform::ConsolePrintf("are missing or have been damaged!\n\n\nProgram Aborted\n");
    dos::Exit(1);
  }
  input::CalibrateDelay();
  gfx::InitGraphics(4, 3);
  // From here on every end of the program, even a fatal stop while the
  // start-up is still going, removes the hooks and gives back text mode.
  dos::AtExit(RestoreScreenAtExit);
  gfx::LoadPicture(1, "font.pcx");
  gfx::fontSlot = gfx::LOAD_SHAPE(1, 0, 0, 80, 96);
  gfx::PutText(10, 20.0f, 3, "Program Loading");
  gfx::PutText(12, 20.0f, 1, "one moment please...");
  input::InstallKeyboardHook();
  input::soundOn = 0;
  input::cursorBlinking = 0;
  input::blinkPhase = 0;
  input::InstallTimerHook(input::TimerTick);
  base::SeedRandom(static_cast<std::uint32_t>(dos::CalendarTime() & 0xFFFF));
  gfx::BuildDissolveOrder(8000);
  gfx::LoadPicture(2, "logo1.pcx");
  gfx::logoSlot = gfx::LOAD_SHAPE(2, 0, 54, 80, 30);
  // Page 2 keeps the background without the title strip: the rows below it
  // are copied over it (the last 2 bytes of those rows stay as they were).
  gfx::CopyRect(2, 0, 90, 2, 0, 54, 78, 30);
}

void ShowSplash() {
  gfx::LoadPicture(1, "morvek.pcx");
  gfx::DissolveToScreen(1);
  input::DelayOrKey(1.0f);
}

void RestoreScreenAtExit() {
  input::RemoveTimerHook();
  input::RemoveKeyboardHook();
  gfx::FreeAllWindows();
  gfx::FreeAllShapes();
  gfx::FreePages();
  // A fatal stop has already put its message on the text screen: keep it.
  if (platform::VideoMode() != 3) gfx::SetVideoMode(3);
}

}  // namespace shell
