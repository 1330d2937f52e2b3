// The desktop's printing devices (the print spooler, PDF pages), with their
// libraries loaded at the first print instead of at the start: the window
// shows sooner and holds less, and a tutor that never prints never loads
// them. They live in a module of their own beside the program.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/devices.h"

namespace sdl_window {

class DevicesOnDemand final : public platform::HostDevices {
 public:
  explicit DevicesOnDemand(std::string modulePath) : path_(std::move(modulePath)) {}

  // Told where the pages of a printer job went when, for want of a print
  // queue, they became a PDF.
  using PrintoutNotice = std::function<void(const std::string& hostPath)>;
  void OnPrintoutAsPdf(PrintoutNotice notice) { notice_ = std::move(notice); }

  // Without the module the printer never responds and no PDF can be made,
  // as on a machine without devices.
  std::unique_ptr<platform::DeviceSink> OpenPrinter() override;
  std::unique_ptr<platform::DeviceSink> OpenPdf(const char* hostPath) override;

 private:
  platform::HostDevices* Devices();

  std::string path_;
  PrintoutNotice notice_;
  bool looked_ = false;
  // The module stays loaded until the program ends: the jobs it made may outlive this object.
  std::unique_ptr<platform::HostDevices> devices_;
};

// Where the module lies: beside the running program in the build, in
// PREFIX/lib/calcuvane when installed in PREFIX/bin.
std::string DevicesModuleBesideProgram();

// The name the module gives its maker of devices, which takes the notice
// (or null) and gives devices to be deleted by the caller.
constexpr const char* kMakeDevices = "calcuvane_make_desktop_devices";

}  // namespace sdl_window
