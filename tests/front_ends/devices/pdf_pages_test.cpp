// A description naming a .pdf: the printed pages as a PDF whose text is
// the printed text, one PDF page to each 66-line page.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "front_ends/devices/desktop_devices.h"
#include "pdf_text.h"
#include "platform/devices.h"
#include "platform/machine.h"
#include "printed_pages.h"

namespace {

const char kPdfDescription[] =
    "unitsPerInch 10\n"
    "deviceName \"SHEETS.PDF\"\n"
    "font \"Courier\" 10 \"\"\n";

TEST(PdfPages, AWorksheetAsPdfHasThePrintedText) {
  if (!pdf_text::ToolsInstalled()) GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
  // Both runs share these keys and this start time, so the output device is the only intended
  // difference.
  const std::vector<std::string> run = {"--keys", "4B4{enter}xC5y", "--start", "2026-03-02 10:30:00"};

  test_support::TutorDirectory onPaper;
  printed_pages::UseDescription(onPaper, printed_pages::kFileDescription);
  ASSERT_EQ(test_support::RunHeadless(onPaper.Path(), run).status, 0);
  std::string printed = onPaper.ReadFile("PRINTOUT.TXT");
  // 132 lines are two pages of 66, which the PDF's page count must match.
  ASSERT_EQ(printed_pages::Lines(printed).size(), 132u);

  test_support::TutorDirectory asPdf;
  printed_pages::UseDescription(asPdf, kPdfDescription);
  auto pdfRun = test_support::RunHeadless(asPdf.Path(), run);
  ASSERT_EQ(pdfRun.status, 0) << pdfRun.output;
  std::string pdf = asPdf.ReadFile("SHEETS.PDF");
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u) << "not a PDF";

  std::string file = (asPdf.Path() / "SHEETS.PDF").string();
  EXPECT_EQ(pdf_text::Pages(file), 2);
  // Compared word by word, because the spacing pdftotext gives back need not equal the printed
  // columns.
  EXPECT_EQ(pdf_text::WordsOf(file), pdf_text::Words(printed));
}

// Counts how often the handler is asked. Nothing resets it, so the expected 1 holds for a single
// run of the one test that installs the handler.
int refusalsAsked = 0;
dos::CriticalAction GiveUp() {
  ++refusalsAsked;
  return dos::CriticalAction::Fail;
}

// Pages that cannot be saved are a refusal the pupil hears of, not "All done!".
TEST(PdfPages, PagesThatCannotBeSavedAreRefused) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("calcuvane-pdf-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::unique_ptr<platform::DeviceSink> sink = host_devices::OpenPdfPages((dir / "SHEETS.PDF").c_str());
  ASSERT_NE(sink, nullptr);
  const std::uint8_t text[] = "Calcuvane\n\r";
  // The length leaves out the string's closing zero.
  EXPECT_TRUE(sink->Write(text, sizeof text - 1));
  // The folder goes after a successful open and write, so the failure can only surface when the
  // sink is closed. Closing must then ask the handler once, accept Fail and return false.
  std::filesystem::remove_all(dir);
  dos::SetCriticalErrorHandler(GiveUp);
  EXPECT_FALSE(sink->Close());
  // Taken out again so that later tests do not meet this handler.
  dos::SetCriticalErrorHandler(nullptr);
  EXPECT_EQ(refusalsAsked, 1);
}

// With the folder missing from the start, the refusal comes at once as a null sink, before any
// page is written.
TEST(PdfPages, AFileThatCannotBeMadeFailsTheOpen) {
  EXPECT_EQ(host_devices::OpenPdfPages("/nonexistent-folder/SHEETS.PDF"), nullptr);
}

}  // namespace
