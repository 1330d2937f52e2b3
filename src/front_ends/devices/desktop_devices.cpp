#include "front_ends/devices/desktop_devices.h"

#include <ctime>
#include <filesystem>

#include "platform/machine.h"
#include "platform/machine_control.h"

namespace host_devices {
namespace {

// "printout-2026-01-05-0900.pdf" in the DOS current directory, by the
// machine's own date and time (it has no time zone).
std::string PrintoutPath() {
  const auto seconds = static_cast<std::time_t>(dos::CalendarTime());
  std::tm moment{};
  gmtime_r(&seconds, &moment);
  char name[48];
  if (std::strftime(name, sizeof name, "printout-%Y-%m-%d-%H%M.pdf", &moment) == 0) return "";
  std::error_code ignored;
  return (std::filesystem::absolute(platform::CurrentDirectory(), ignored) / name).string();
}

}  // namespace

std::unique_ptr<platform::DeviceSink> DesktopDevices::OpenPrinter() {
  if (std::unique_ptr<platform::DeviceSink> job = OpenSpoolerJob()) return job;
  // A printer that does not answer is news for the pupil; a computer with
  // no printer at all still gets its pages.
  if (HostHasPrintQueues()) return nullptr;
  const std::string path = PrintoutPath();
  return path.empty() ? nullptr : OpenPdfPrintout(path, notice_);
}

}  // namespace host_devices
