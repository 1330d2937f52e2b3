// The printer's retry box with the tutor's own critical-error handler: a
// printer that refuses every byte, Y to keep trying, N to give up, and the
// next print run to a working printer printing in full.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "front_ends/shared/glyph_sheet.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/machine_control.h"
#include "printed_pages.h"
#include "printer_fixture.h"
#include "printing/printing.h"
#include "records/progress_report.h"
#include "shell/shell.h"
#include "worksheets/worksheets.h"

namespace printing_test {
namespace {

struct RetryCase {
  const char* name;
  const char* keys;  // the first run (Y, then N in the box), then the second
  void (*activity)();
  std::size_t printedLines;
};
void PrintTo(const RetryCase& c, std::ostream* out) { *out << c.name; }

std::size_t Count(const std::vector<std::string>& screens, const std::string& what) {
  std::size_t n = 0;
  for (const std::string& screen : screens) n += screen.find(what) != std::string::npos;
  return n;
}

class RetryBox : public PrinterTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryBox, YesTriesAgainNoGivesUpAndTheNextRunPrints) {
  const RetryCase& c = GetParam();
  for (const auto& file : std::filesystem::directory_iterator(CALCUVANE_PAK_PATH)) {
    std::filesystem::copy_file(file.path(), machine.Pak() / file.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  Describe("unitsPerInch 10\ndeviceName \"/dev/full\"\nfont \"F\" 10 \"\"\n");
  machine.Keys(c.keys);
  std::string error;
  screen_reader::Reader reader = runner::LoadGlyphSheetFile(std::string(CALCUVANE_PAK_PATH) + "/font.pcx", error);
  ASSERT_TRUE(error.empty()) << error;
  std::vector<std::string> screens;
  machine.Front().OnBlockingRead([&] { screens.push_back(reader.Lines(platform::RenderScreen())); });

  int activeAfterGivingUp = -1;
  std::size_t screensBeforeSecondRun = 0;
  int status = machine.Run([&] {
    dos::SetCriticalErrorHandler(printing::CriticalErrorHandler);
    shell::StartUp();
    gfx::CopyPage(2, 0);
    c.activity();
    activeAfterGivingUp = printing::printingActive;
    screensBeforeSecondRun = screens.size();
    Describe(kPlainDescription);
    c.activity();
    dos::Exit(0);
  });
  EXPECT_EQ(status, 0);

  std::vector<std::string> firstRun(screens.begin(), screens.begin() + screensBeforeSecondRun);
  EXPECT_EQ(Count(firstRun, "Something is wrong"), 2u);
  EXPECT_EQ(Count(firstRun, "with your printer!"), 2u);
  EXPECT_EQ(Count(firstRun, "Keep trying (Y/N)?"), 2u);
  EXPECT_EQ(Count(firstRun, "All done!"), 0u);
  // Given up, the run is over: a disk error now is a disk error.
  EXPECT_EQ(activeAfterGivingUp, 0);

  std::vector<std::string> secondRun(screens.begin() + screensBeforeSecondRun, screens.end());
  EXPECT_EQ(Count(secondRun, "Keep trying (Y/N)?"), 0u);
  EXPECT_GE(Count(secondRun, "All done!"), 1u);
  EXPECT_EQ(printed_pages::Lines(Printed()).size(), c.printedLines);
  EXPECT_EQ(printing::printingActive, 0);
}

void Report() { records::ProgressReport(); }
void Worksheets() { worksheets::WorksheetMenu(); }

const RetryCase kRetryCases[] = {
    {"ProgressReport",
     "Ann{enter}Lee{enter}{enter}YN"
     "{enter}x",
     Report, 66},
    {"Worksheets",
     "A1{enter}YN"
     "A1{enter}xC",
     Worksheets, 132},
};

INSTANTIATE_TEST_SUITE_P(Activities, RetryBox, ::testing::ValuesIn(kRetryCases),
                         [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace printing_test
