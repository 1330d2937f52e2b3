// A printer description naming a ".pdf" file: the printed pages as a PDF,
// 66 lines of monospaced Courier a page, so a teacher without a printer
// still gets worksheets. Bytes are taken as a plain printer takes them: LF
// moves down a line, CR back to the first column, a form feed counts as a
// line feed, and other control codes print nothing.
#include <hpdf.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "front_ends/devices/desktop_devices.h"
#include "front_ends/devices/finish_or_ask.h"
#include "front_ends/devices/replaced_file.h"

namespace host_devices {
using platform::DeviceSink;
namespace {

constexpr int kLinesPerPage = 66;
constexpr double kPageWidth = 612.0;   // 8.5 inches in points
constexpr double kPageHeight = 792.0;  // 11 inches: 66 lines of 12 points
constexpr double kLineHeight = kPageHeight / kLinesPerPage;
constexpr double kFontSize = 12.0;     // Courier at 12 points is 10 characters an inch
constexpr double kLeftEdge = 18.0;     // the 8-inch line centred on the sheet
constexpr double kBaselineLift = 3.0;  // keeps descenders inside the line
constexpr std::size_t kMaxColumns = 256;

using Page = std::array<std::string, kLinesPerPage>;

void RecordError(HPDF_STATUS, HPDF_STATUS, void* userData) { *static_cast<bool*>(userData) = true; }

class PdfPages final : public DeviceSink {
 public:
  explicit PdfPages(PrintoutNotice notice = nullptr) : notice_(std::move(notice)) {}
  bool Open(const std::string& hostPath, ReplacedFile::Place place) { return file_.Open(hostPath, place); }

  bool Write(const std::uint8_t* bytes, std::size_t count) override {
    for (std::size_t i = 0; i < count; ++i) Take(bytes[i]);
    return true;
  }

  // A PDF that cannot be saved (a full disk) is refused like a printer;
  // until it is saved whole, the file that was there before stays.
  bool Close() override {
    std::string document;
    if (!FinishOrAsk([&] { return (!document.empty() || Render(document)) && file_.Replace(document); })) return false;
    if (notice_) notice_(file_.Path());
    return true;
  }

 private:
  Page& CurrentPage() {
    while (pages_.size() <= page_) pages_.emplace_back();
    return pages_[page_];
  }

  void Take(std::uint8_t byte) {
    if (byte == '\n' || byte == '\f') {
      CurrentPage();
      column_ = 0;  // the head starts the next line where CR would put it
      if (++line_ == kLinesPerPage) {
        line_ = 0;
        ++page_;
      }
      return;
    }
    if (byte == '\r') {
      column_ = 0;
      return;
    }
    if (byte < 32 || byte > 126) return;
    std::string& text = CurrentPage()[line_];
    if (column_ >= kMaxColumns) return;
    if (text.size() <= column_) text.resize(column_ + 1, ' ');
    text[column_++] = static_cast<char>(byte);
  }

  bool Render(std::string& document) {
    bool failed = false;
    HPDF_Doc pdf = HPDF_New(RecordError, &failed);
    if (pdf == nullptr) return false;
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_Font font = HPDF_GetFont(pdf, "Courier", nullptr);
    // Even a job that printed nothing gives one (empty) page.
    std::vector<Page> empty(1);
    for (const Page& lines : pages_.empty() ? empty : pages_) {
      if (failed) break;
      HPDF_Page page = HPDF_AddPage(pdf);
      HPDF_Page_SetWidth(page, kPageWidth);
      HPDF_Page_SetHeight(page, kPageHeight);
      HPDF_Page_BeginText(page);
      HPDF_Page_SetFontAndSize(page, font, kFontSize);
      for (int i = 0; i < kLinesPerPage; ++i) {
        if (lines[i].find_first_not_of(' ') == std::string::npos) continue;
        double baseline = kPageHeight - kLineHeight * (i + 1) + kBaselineLift;
        HPDF_Page_TextOut(page, kLeftEdge, baseline, lines[i].c_str());
      }
      HPDF_Page_EndText(page);
    }
    if (!failed && HPDF_SaveToStream(pdf) != HPDF_OK) failed = true;
    HPDF_UINT32 size = failed ? 0 : HPDF_GetStreamSize(pdf);
    document.assign(size, '\0');
    if (size == 0 || HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(document.data()), &size) != HPDF_OK ||
        size != document.size())
      failed = true;
    HPDF_Free(pdf);
    if (failed) document.clear();
    return !failed;
  }

  PrintoutNotice notice_;
  ReplacedFile file_;
  std::vector<Page> pages_;
  std::size_t page_ = 0;
  int line_ = 0;
  std::size_t column_ = 0;
};

}  // namespace

std::unique_ptr<platform::DeviceSink> OpenPdfPages(const char* hostPath) {
  // The file beside is made at once, so that a folder that takes no file fails the open.
  auto pages = std::make_unique<PdfPages>();
  if (!pages->Open(hostPath, ReplacedFile::Place::Over)) return nullptr;
  return pages;
}

std::unique_ptr<platform::DeviceSink> OpenPdfPrintout(const std::string& hostPath, PrintoutNotice notice) {
  auto pages = std::make_unique<PdfPages>(std::move(notice));
  if (!pages->Open(hostPath, ReplacedFile::Place::Beside)) return nullptr;
  return pages;
}

}  // namespace host_devices
