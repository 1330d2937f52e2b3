// PRN and LPT1 to LPT3 in the browser: each job becomes a printable page
// that the pupil prints through the browser's own dialog (where saving it as
// a PDF is one click) or keeps as text. A description naming a .pdf file
// gets the same page: the browser makes the PDF.
#include <vector>

#include "front_ends/page/page_bridge.h"
#include "front_ends/page/print_page.h"

namespace web_page {
using platform::DeviceSink;
namespace {

// The whole document is kept and handed to the page when the job ends, so
// that the page never shows a torn job.
class PrintPageJob final : public DeviceSink {
 public:
  bool Write(const std::uint8_t* bytes, std::size_t count) override {
    document_.insert(document_.end(), bytes, bytes + count);
    return true;
  }
  bool Close() override {
    if (!closed_) web_page::PrintJobDone(document_.data(), document_.size());
    closed_ = true;
    return true;
  }

 private:
  std::vector<std::uint8_t> document_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<DeviceSink> PageDevices::OpenPrinter() { return std::make_unique<PrintPageJob>(); }

std::unique_ptr<DeviceSink> PageDevices::OpenPdf(const char*) { return std::make_unique<PrintPageJob>(); }

}  // namespace web_page
