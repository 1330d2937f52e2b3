// Start-up with data files missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/machine.h"
#include "run_headless.h"
#include "shell/shell.h"
#include "test_machine.h"
#include "transcript.h"

namespace shell_test {
namespace {

using test_support::RunHeadless;

// The text is searched for as one piece in the runner's output, so blank lines and line breaks
// count as much as the words.
const char kMissing[] =
    "ERROR:\n\nSome of the files necessary to run this program\nare missing or have been damaged!\n\n\nProgram "
    "Aborted\n";

class StartUp : public ::testing::Test {
 protected:
  // Names are compared without regard to case, so "font.pcx" also takes away a FONT.PCX. When no
  // entry matches, nothing is removed and nothing is reported.
  void Remove(const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "PAK"))
      if (strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0) std::filesystem::remove(entry.path());
  }
  test_support::TutorDirectory dir;
};

TEST_F(StartUp, EveryMissingDataFileStopsWithTheMessageAndStatusOne) {
  for (const char* name : {"INFO.DAT", "LOGO1.PCX", "MORVEK.PCX", "READ_CAR.PCX", "PRINTER.PD"}) {
    SCOPED_TRACE(name);
    // Each turn has a directory of its own, so exactly one file is missing at a time and the
    // fixture's copy stays whole.
    test_support::TutorDirectory fresh;
    for (const auto& entry : std::filesystem::directory_iterator(fresh.Path() / "PAK"))
      if (strcasecmp(entry.path().filename().c_str(), name) == 0) std::filesystem::remove(entry.path());
    const auto run = RunHeadless(fresh.Path(), {});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(kMissing), std::string::npos) << run.output;
    // None or one recorded screen passes, which leaves open whether a file is missed before or
    // after the first screen.
    EXPECT_TRUE(test_support::Screens(run.transcript).size() <= 1u);
  }
}

TEST_F(StartUp, NoDataDirectoryAtAll) {
  std::filesystem::remove_all(dir.Path() / "PAK");
  const auto run = RunHeadless(dir.Path(), {});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(kMissing), std::string::npos) << run.output;
}

TEST_F(StartUp, MissingFontSaysCantFindAndGoesOn) {
  Remove("font.pcx");
  // The keys choose Quit and answer yes, so status 0 shows that the program got as far as the menu
  // in spite of the missing font.
  const auto run = RunHeadless(dir.Path(), {"--keys", "5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Can't find pak\\font.pcx."), std::string::npos) << run.output;
}

TEST_F(StartUp, PictureThatIsNoPcxSaysSoAndGoesOn) {
  // The real picture goes first: on a file system that tells case apart, the lower-case file would
  // otherwise stand beside the original instead of replacing it.
  Remove("MORVEK.PCX");
  dir.WriteFile("PAK/morvek.pcx", "GIF89a not a picture of ours");
  const auto run = RunHeadless(dir.Path(), {"--keys", "5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("pak\\morvek.pcx is not a valid ZSoft file."), std::string::npos) << run.output;
}

// A truncated or hostile background decodes inside its page and the menu still comes.
TEST_F(StartUp, HostileBackgroundStillReachesTheMenu) {
  // The three cases are a lone first byte, 130 equal bytes, and a 128-byte header followed by
  // 50000 bytes of 0xFF. Read as PCX run-length code, each pair of 0xFF asks for 63 bytes, so
  // 25000 pairs ask for 1,575,000, far more than a screen holds.
  for (const std::string& bytes : {std::string("\x0A"), std::string(130, '\x0A'),
                                   std::string("\x0A") + std::string(127, '\0') + std::string(50000, '\xFF')}) {
    // From the second turn on this takes away the file written in the turn before.
    Remove("logo1.pcx");
    dir.WriteFile("PAK/logo1.pcx", bytes);
    const auto run = RunHeadless(dir.Path(), {"--keys", "5y"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(test_support::ShowsText(test_support::Screens(run.transcript), "Are you sure you want to quit?"));
  }
}

// In process: a full shape table after start-up ends through the exit
// handler, which gives back the vectors and text mode.
TEST(StartUpInProcess, FullShapeTableEndsThroughTheExitHandler) {
  test_support::TestMachine machine;
  for (const auto& entry : std::filesystem::directory_iterator(test_support::BuildPakPath()))
    std::filesystem::copy(entry.path(), machine.Pak() / entry.path().filename());
  // Both vectors are noted before the program runs, as the values the exit has to bring back.
  const platform::InterruptHandler biosTimer = platform::GetVector(8);
  const platform::InterruptHandler biosKeyboard = platform::GetVector(9);
  const int status = machine.Run([] {
    shell::ResetProgramState();
    shell::StartUp();
    // The loop has no end of its own: Run returns only because a call that finds the table full
    // leaves the program.
    for (;;) gfx::LOAD_SHAPE(0, 0, 0, 1, 1);
  });
  EXPECT_EQ(status, 1);
  EXPECT_NE(machine.Front().Console().find("ERROR: NO MORE ROOM IN SHP TBLS!\n"), std::string::npos);
  EXPECT_EQ(platform::VideoMode(), 3);
  // The message stays on the text screen for the pupil to read.
  const std::string text(platform::TextScreen(), platform::kTextColumns * platform::kTextRows);
  EXPECT_NE(text.find("ERROR: NO MORE ROOM IN SHP TBLS!"), std::string::npos) << text;
  EXPECT_EQ(platform::GetVector(8), biosTimer);
  EXPECT_EQ(platform::GetVector(9), biosKeyboard);
  // The exit has to empty the whole table, including the slots this loop filled.
  for (const gfx::ShapeSlot& slot : gfx::shapeTable) EXPECT_EQ(slot.data, nullptr);
}

}  // namespace
}  // namespace shell_test
