// Until the spooler and PDF sinks exist there is no printer: opens fail.
#include "platform/devices.h"

namespace platform {

std::unique_ptr<DeviceSink> OpenPrinterDevice() { return nullptr; }
std::unique_ptr<DeviceSink> OpenPdfDevice(const char*) { return nullptr; }

}  // namespace platform
