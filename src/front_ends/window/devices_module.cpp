// The module of the desktop's printing devices, loaded by the window at the
// first print (see devices_on_demand.h). What it needs of the machine (its
// DOS and platform services) it finds in the program that loads it.
#include <memory>

#include "front_ends/devices/desktop_devices.h"

extern "C" __attribute__((visibility("default"))) platform::HostDevices* calcuvane_make_desktop_devices(
    const host_devices::PrintoutNotice* notice) {
  auto devices = std::make_unique<host_devices::DesktopDevices>();
  if (notice != nullptr) devices->OnPrintoutAsPdf(*notice);
  return devices.release();
}
