// The printing devices of a desktop computer: the default printer through the
// print spooler (CUPS), and PDF pages (libharu) for a description naming a
// .pdf. The window and the headless runner hand them to the machine.
#pragma once

#include <memory>

#include "platform/devices.h"

namespace host_devices {

// A job for the default printer; null when there is no spooler or no default printer.
std::unique_ptr<platform::DeviceSink> OpenSpoolerJob();
// PDF pages written to hostPath when the job ends; null when the file cannot be created.
std::unique_ptr<platform::DeviceSink> OpenPdfPages(const char* hostPath);

class DesktopDevices final : public platform::HostDevices {
 public:
  std::unique_ptr<platform::DeviceSink> OpenPrinter() override { return OpenSpoolerJob(); }
  std::unique_ptr<platform::DeviceSink> OpenPdf(const char* hostPath) override { return OpenPdfPages(hostPath); }
};

}  // namespace host_devices
