// A plain file as the printer on a disk that fills up: the pupil is asked,
// and after "keep trying" with room made the whole job is in the file, with
// not a byte lost, before "All done!" is shown.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "front_ends/headless/glyph_sheet.h"
#include "graphics/graphics.h"
#include "printed_pages.h"
#include "printing/printing.h"
#include "shell/shell.h"
#include "small_disk.h"
#include "test_machine.h"
#include "text_form.h"
#include "worksheets/worksheets.h"

namespace printing_test {
namespace {

const char kDiskDescription[] =
    "unitsPerInch 10\n"
    "deviceName \"D\\\\OUT.TXT\"\n"
    "font \"Pica\" 10 \"\"\n";

struct Printout {
  std::string bytes;                   // the file when the run is over
  std::optional<std::string> atDone;   // the file when "All done!" was shown
  int asked = 0;                       // times the retry box came up
};

// The retry box as the tutor has it, after the pupil made room on the disk.
SmallDisk* diskToClear = nullptr;
int timesAsked = 0;
dos::CriticalAction MakeRoomThenAsk() {
  ++timesAsked;
  if (diskToClear != nullptr) diskToClear->MakeRoom();
  return printing::CriticalErrorHandler();
}

void CopyPak(const test_support::TestMachine& machine) {
  for (const auto& file : std::filesystem::directory_iterator(CALCUVANE_PAK_PATH)) {
    std::filesystem::copy_file(file.path(), machine.Pak() / file.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

void WriteDescription(const test_support::TestMachine& machine) {
  printing::PrinterDescription description;
  std::string error;
  ASSERT_TRUE(printer_description::ParseTextForm(kDiskDescription, description, error)) << error;
  std::uint8_t bytes[printing::kDescriptionBytes];
  printing::EncodePrinterDescription(description, bytes);
  machine.WriteFile("PAK/printer.pd", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
}

// One worksheet run on a fresh machine; the disk, if given, is mounted on
// the printer's folder and left with `room` bytes free.
Printout PrintWorksheet(const char* keys, SmallDisk* disk, long room, std::string* skip) {
  Printout out;
  test_support::TestMachine machine(keys);
  CopyPak(machine);
  WriteDescription(machine);
  if (disk != nullptr) {
    *skip = disk->Mount(machine.Dir() / "D");
    if (!skip->empty()) return out;
    disk->LeaveRoom(room);
  } else {
    std::filesystem::create_directory(machine.Dir() / "D");
  }
  std::string error;
  screen_reader::Reader reader = runner::LoadGlyphSheetFile(std::string(CALCUVANE_PAK_PATH) + "/font.pcx", error);
  EXPECT_TRUE(error.empty()) << error;
  machine.Front().OnBlockingRead([&] {
    if (!out.atDone && reader.Lines(platform::VideoMemory()).find("All done!") != std::string::npos)
      out.atDone = machine.ReadFile("D/OUT.TXT");
  });
  diskToClear = disk;
  timesAsked = 0;
  machine.Run([] {
    shell::StartUp();
    dos::SetCriticalErrorHandler(MakeRoomThenAsk);
    gfx::CopyPage(2, 0);
    worksheets::WorksheetMenu();
    dos::Exit(0);
  });
  diskToClear = nullptr;
  out.asked = timesAsked;
  out.bytes = machine.ReadFile("D/OUT.TXT");
  printing::AbandonPrinterJobs();
  printing::printAborted = 0;
  printing::printingActive = 0;
  dos::SetCriticalErrorHandler(nullptr);
  return out;
}

struct FullDiskCase {
  const char* name;
  long room;         // bytes free when printing starts
  const char* keys;  // worksheet menus, the box's answer, then what follows
  bool printed;      // the pupil kept trying: the whole job and "All done!"
};
void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, KeepTryingWithRoomMadeGivesTheWholeJob) {
  const FullDiskCase& c = GetParam();
  const Printout reference = PrintWorksheet("A1{enter}xC", nullptr, 0, nullptr);
  ASSERT_EQ(printed_pages::Lines(reference.bytes).size(), 2u * printed_pages::kLinesPerPage);
  ASSERT_GT(reference.bytes.size(), 4096u) << "the job must not fit the room left";

  SmallDisk disk;
  std::string skip;
  const Printout full = PrintWorksheet(c.keys, &disk, c.room, &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(full.asked, 1);
  if (c.printed) {
    ASSERT_TRUE(full.atDone.has_value()) << "no \"All done!\"";
    // Sizes first: a torn job shows as a number, not two pages of text.
    EXPECT_EQ(full.atDone->size(), reference.bytes.size());
    EXPECT_TRUE(*full.atDone == reference.bytes);
    EXPECT_TRUE(full.bytes == reference.bytes);
  } else {
    EXPECT_FALSE(full.atDone.has_value()) << "\"All done!\" after giving up";
  }
}

const FullDiskCase kFullDiskCases[] = {
    {"NoRoomAtAll", 0, "A1{enter}YxC", true},
    {"RoomForFourKilobytes", 4096, "A1{enter}YxC", true},
    {"GivingUpIsNotAllDone", 4096, "A1{enter}N", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FullDisk, ::testing::ValuesIn(kFullDiskCases),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace printing_test
