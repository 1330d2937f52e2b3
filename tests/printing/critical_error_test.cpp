/*
 * Runs the critical error handler through both of its boxes, with scripted keys on a headless
 * machine. While printing is active the handler asks whether to retry, reports the answer through
 * its return value and the abort flag, and has to put the screen back. Otherwise it shows a disk
 * error and ends the program, so what is left behind is checked after the run.
 */
#include <filesystem>

#include "front_ends/shared/screen_reader.h"
#include "input_fixture.h"
#include "platform/machine_control.h"
#include "printing/printing.h"
#include "run_headless.h"
#include "shell/shell.h"

namespace input_test {
namespace {

using CriticalError = InputTest;

// The keys typed at the box, and the action and abort flag they must lead to. A leading x or q
// stands for a key the box has to ignore, and both cases of Y and N count.
struct PrinterCase {
  const char* keys;
  dos::CriticalAction action;
  std::uint8_t aborted;
};

TEST_F(CriticalError, PrinterBoxRetriesOrGivesUp) {
  const PrinterCase cases[] = {
      {"y", dos::CriticalAction::Retry, 0},
      {"xY", dos::CriticalAction::Retry, 0},
      {"n", dos::CriticalAction::Fail, 1},
      {"qN", dos::CriticalAction::Fail, 1},
  };
  for (const PrinterCase& c : cases) {
    SCOPED_TRACE(c.keys);
    dos::CriticalAction action{};
    bool restored = false;
    // Starting from 1 makes the retry rows meaningful: they expect 0, which the handler must set
    // itself.
    printing::printAborted = 1;  // every entry starts afresh
    const int status = Run(c.keys, [&] {
      LoadPatternFont();
      printing::printingActive = 1;
      // The copy is taken after the font is loaded and compared before the run ends, so the
      // handler's own drawing is what counts.
      const std::vector<std::uint8_t> before(platform::VideoMemory(), platform::VideoMemory() + 16384);
      action = printing::CriticalErrorHandler();
      restored = before == std::vector<std::uint8_t>(platform::VideoMemory(), platform::VideoMemory() + 16384);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(action, c.action);
    EXPECT_EQ(printing::printAborted, c.aborted);
    EXPECT_TRUE(restored);
  }
}

// Outside printing, the disk box shows its three lines inside the box, waits
// for a key and ends the program through the exit handler, which puts back
// the vectors and text mode.
TEST_F(CriticalError, DiskErrorShowsItsBoxAndEndsThroughTheExitHandler) {
  for (const auto& entry : std::filesystem::directory_iterator(test_support::BuildPakPath()))
    std::filesystem::copy(entry.path(), machine.Pak() / entry.path().filename());
  // Taken before the hooks go in, to compare with the vector after the exit.
  const platform::InterruptHandler biosTimer = platform::GetVector(8);
  std::string lines;
  machine.Front().OnBlockingRead([&] {
    // The reader is built at the time of the read because the font's slot is filled during the
    // run.
    const gfx::ShapeSlot& sheet = gfx::shapeTable[gfx::fontSlot];
    lines = screen_reader::Reader(sheet.data, sheet.rows).Lines(platform::RenderScreen());
  });
  const int status = Run("{enter}", [] {
    gfx::InitGraphics(4, 3);
    gfx::LoadPicture(1, "font.pcx");
    gfx::fontSlot = gfx::LOAD_SHAPE(1, 0, 0, 80, 96);
    input::InstallKeyboardHook();
    input::InstallTimerHook(input::TimerTick);
    // The exit handler must be registered before the error is raised, since that call ends the
    // program.
    dos::AtExit(shell::RestoreScreenAtExit);
    dos::SetCriticalErrorHandler(printing::CriticalErrorHandler);
    dos::RaiseCriticalError();
  });
  EXPECT_EQ(status, 1);
  EXPECT_NE(lines.find("T 152 0 |        |   ERROR!!!!!  Your    |       |"), std::string::npos) << lines;
  // The S line has an a under each character drawn in the T line of the same height, the frame
  // included.
  EXPECT_NE(lines.find("S 152 0 |        a   aaaaaaaaaa  aaaa    a       |"), std::string::npos) << lines;
  EXPECT_NE(lines.find("T 160 0 |        | disk may be damaged!  |       |"), std::string::npos) << lines;
  EXPECT_NE(lines.find("T 168 4 |             Press any Key              |"), std::string::npos) << lines;
  EXPECT_EQ(platform::VideoMode(), 3);
  EXPECT_EQ(platform::GetVector(8), biosTimer);
}

}  // namespace
}  // namespace input_test
