// The page's printing devices: every job, for PRN or a .pdf, becomes a
// printable page handed to the browser.
#pragma once

#include <memory>

#include "platform/devices.h"

namespace web_page {

class PageDevices final : public platform::HostDevices {
 public:
  std::unique_ptr<platform::DeviceSink> OpenPrinter() override;
  std::unique_ptr<platform::DeviceSink> OpenPdf(const char* hostPath) override;
};

}  // namespace web_page
