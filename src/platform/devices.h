// Where printed bytes go beyond plain files: the computer's default printer
// through the print spooler, and PDF pages for a description naming a .pdf.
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

// PRN, LPT1 to LPT3: a job for the default printer, or null when there is no
// spooler or no default printer (the open fails).
std::unique_ptr<DeviceSink> OpenPrinterDevice();
// A host file that receives the printed pages as a PDF; null when it cannot be created.
std::unique_ptr<DeviceSink> OpenPdfDevice(const char* hostPath);

}  // namespace platform
