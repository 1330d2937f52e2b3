// A plain file or PDF pages as the printer on a disk that fills up: the
// pupil is asked, and after "keep trying" with room made the whole job is in
// the file, with not a byte lost, before "All done!" is shown. Pages that
// are given up leave the PDF that was there before.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "front_ends/shared/glyph_sheet.h"
#include "graphics/graphics.h"
#include "platform/machine_control.h"
#include "printed_pages.h"
#include "printing/printing.h"
#include "shell/shell.h"
#include "small_disk.h"
#include "test_machine.h"
#include "text_form.h"
#include "worksheets/worksheets.h"

namespace printing_test {
namespace {

struct Printout {
  std::string bytes;                  // the file when the run is over
  std::optional<std::string> atDone;  // the file when "All done!" was shown
  int asked = 0;                      // times the retry box came up
  std::vector<std::string> beside;    // other files left in the folder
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

void WriteDescription(const test_support::TestMachine& machine, const std::string& device) {
  printing::PrinterDescription description;
  std::string error;
  const std::string text = "unitsPerInch 10\ndeviceName \"D\\\\" + device + "\"\nfont \"Pica\" 10 \"\"\n";
  ASSERT_TRUE(printer_description::ParseTextForm(text, description, error)) << error;
  std::uint8_t bytes[printing::kDescriptionBytes];
  printing::EncodePrinterDescription(description, bytes);
  machine.WriteFile("PAK/printer.pd", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
}

// Where and how a worksheet is printed: the file in the printer's folder D,
// and, on a small disk, the room left and what stood there before.
struct Setting {
  std::string device;         // OUT.TXT or OUT.PDF
  SmallDisk* disk = nullptr;  // none: an ordinary folder
  long room = 0;
  std::string earlier;  // the file's bytes before printing; empty: none
};

// Files of the folder besides the printout and the disk's filler.
std::vector<std::string> LeftBeside(const std::filesystem::path& folder, const std::string& device) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != device && name != "FILLER") names.push_back(name);
  }
  return names;
}

// One worksheet run on a fresh machine.
Printout PrintWorksheet(const char* keys, const Setting& setting, std::string* skip) {
  Printout out;
  test_support::TestMachine machine(keys);
  CopyPak(machine);
  WriteDescription(machine, setting.device);
  const std::filesystem::path folder = machine.Dir() / "D";
  const std::string printout = "D/" + setting.device;
  SmallDisk* disk = setting.disk;
  if (disk != nullptr) {
    *skip = disk->Mount(folder);
    if (!skip->empty()) return out;
  } else {
    std::filesystem::create_directory(folder);
  }
  if (!setting.earlier.empty()) machine.WriteFile(printout, setting.earlier);
  if (disk != nullptr) disk->LeaveRoom(setting.room);
  std::string error;
  screen_reader::Reader reader = runner::LoadGlyphSheetFile(std::string(CALCUVANE_PAK_PATH) + "/font.pcx", error);
  EXPECT_TRUE(error.empty()) << error;
  machine.Front().OnBlockingRead([&] {
    if (!out.atDone && reader.Lines(platform::RenderScreen()).find("All done!") != std::string::npos)
      out.atDone = machine.ReadFile(printout);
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
  printing::AbandonPrinterJobs();
  out.bytes = machine.ReadFile(printout);
  out.beside = LeftBeside(folder, setting.device);
  printing::printAborted = 0;
  printing::printingActive = 0;
  dos::SetCriticalErrorHandler(nullptr);
  return out;
}

struct FullDiskCase {
  const char* name;
  const char* device;
  long room;         // bytes free when printing starts
  bool earlier;      // a file of an earlier run stands in the printout's place
  const char* keys;  // worksheet menus, the box's answer, then what follows
  bool printed;      // the pupil kept trying: the whole job and "All done!"
};
void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, KeepTryingWithRoomMadeGivesTheWholeJob) {
  const FullDiskCase& c = GetParam();
  const Printout reference = PrintWorksheet("A1{enter}xC", {c.device, nullptr, 0, ""}, nullptr);
  ASSERT_TRUE(reference.atDone.has_value());
  ASSERT_FALSE(reference.bytes.empty());
  const std::string earlier = c.earlier ? "%PDF-1.3 of an earlier run" : "";

  SmallDisk disk;
  std::string skip;
  const Printout full = PrintWorksheet(c.keys, {c.device, &disk, c.room, earlier}, &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(full.asked, 1);
  EXPECT_EQ(full.beside, std::vector<std::string>{});
  if (c.printed) {
    ASSERT_TRUE(full.atDone.has_value()) << "no \"All done!\"";
    // Sizes first: a torn job shows as a number, not two pages of text.
    EXPECT_EQ(full.atDone->size(), reference.bytes.size());
    EXPECT_TRUE(*full.atDone == reference.bytes);
    EXPECT_TRUE(full.bytes == reference.bytes);
  } else {
    EXPECT_FALSE(full.atDone.has_value()) << "\"All done!\" after giving up";
    if (c.earlier) {
      EXPECT_TRUE(full.bytes == earlier) << "the earlier file was not kept";
    }
  }
}

const FullDiskCase kFullDiskCases[] = {
    {"TextNoRoomAtAll", "OUT.TXT", 0, false, "A1{enter}YxC", true},
    {"TextRoomForFourKilobytes", "OUT.TXT", 4096, false, "A1{enter}YxC", true},
    {"TextGivenUpIsNotAllDone", "OUT.TXT", 4096, false, "A1{enter}N", false},
    {"PdfNoRoomAtAll", "OUT.PDF", 0, true, "A1{enter}YxC", true},
    {"PdfGivenUpLeavesTheEarlierPdf", "OUT.PDF", 0, true, "A1{enter}N", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FullDisk, ::testing::ValuesIn(kFullDiskCases),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace printing_test
