// The printing devices of a desktop computer: the default printer through the
// print spooler (CUPS), and PDF pages (libharu) for a description naming a
// .pdf. The window and the headless runner hand them to the machine.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/devices.h"

namespace host_devices {

// Told where the pages of a printer job went when they became a PDF.
using PrintoutNotice = std::function<void(const std::string& hostPath)>;

// A job for the default printer; null when there is no spooler or no default printer.
std::unique_ptr<platform::DeviceSink> OpenSpoolerJob();
// Whether the computer has any print queue at all: a scheduler with a destination.
bool HostHasPrintQueues();
// PDF pages written to hostPath when the job ends; null when the folder takes no file.
std::unique_ptr<platform::DeviceSink> OpenPdfPages(const char* hostPath);
// PDF pages of a printer job: a new file at hostPath, or beside it with
// "-2", "-3"... before its extension when that name is taken, never over
// another file; the notice hears the name once the pages are in it.
std::unique_ptr<platform::DeviceSink> OpenPdfPrintout(const std::string& hostPath, PrintoutNotice notice);

class DesktopDevices final : public platform::HostDevices {
 public:
  // PRN on a computer with no print queue at all writes a PDF of the job
  // into the DOS current directory, named by the date and time; the notice
  // says where, so that the front end can tell the user.
  void OnPrintoutAsPdf(PrintoutNotice notice) { notice_ = std::move(notice); }

  std::unique_ptr<platform::DeviceSink> OpenPrinter() override;
  std::unique_ptr<platform::DeviceSink> OpenPdf(const char* hostPath) override { return OpenPdfPages(hostPath); }

 private:
  PrintoutNotice notice_;
};

}  // namespace host_devices
