// Where printed bytes go beyond plain files: the computer's default printer,
// and PDF pages for a description naming a .pdf. The machine only knows the
// interface; the front end supplies what the host has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class DeviceSink {
 public:
  virtual ~DeviceSink() = default;
  // False when the device refuses the bytes (the critical error follows).
  virtual bool Write(const std::uint8_t* bytes, std::size_t count) = 0;
  virtual bool Flush() { return true; }
  // Ends the job (hands it to the spooler, finishes the PDF). False on failure.
  virtual bool Close() = 0;
};

// The host's printing devices. The front end hands them to the machine at
// power-on (MachineConfig::devices); a machine without them has a printer
// that never responds and cannot make a PDF.
class HostDevices {
 public:
  virtual ~HostDevices() = default;
  // PRN, LPT1 to LPT3: a job for the default printer, or null when there is
  // no spooler or no default printer (the open fails).
  virtual std::unique_ptr<DeviceSink> OpenPrinter() = 0;
  // A host file that receives the printed pages as a PDF; null when it cannot be created.
  virtual std::unique_ptr<DeviceSink> OpenPdf(const char* hostPath) = 0;
};

}  // namespace platform
