// Any bytes as a printer description, and any text as its readable form:
// nothing is read or written outside the fields, a usable description is
// told from an unusable one, and every stored file dumps to text and
// compiles back to the same 449 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/printer_description.h"
#include "text_form.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckStored(const std::uint8_t* bytes) {
  printing::PrinterDescription description;
  Require(printing::DecodePrinterDescription(bytes, printing::kDescriptionBytes, description));
  std::uint8_t again[printing::kDescriptionBytes];
  printing::EncodePrinterDescription(description, again);
  Require(std::memcmp(bytes, again, sizeof again) == 0);

  if (printing::UnusableDescriptionReason(description) == nullptr) {
    double width = description.unitsPerInch / description.fonts[0].pitch;
    Require(width > 0.0 && 8.0 * description.unitsPerInch / width <= 8.0 * printing::kMaxPitch);
  }
  for (const printing::CountedSequence* sequence :
       {&description.initSequence, &description.boldOffSequence, &description.moveSequence, &description.moveSuffix,
        &description.fonts[0].selectSequence}) {
    int length = printing::SequenceLength(*sequence);
    Require(length >= 0 && length < printing::kSequenceBytes);
  }

  std::string text = printer_description::FormatTextForm(description);
  printing::PrinterDescription parsed;
  std::string error;
  Require(printer_description::ParseTextForm(text, parsed, error));
  printing::EncodePrinterDescription(parsed, again);
  Require(std::memcmp(bytes, again, sizeof again) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  printing::PrinterDescription description;
  if (printing::DecodePrinterDescription(data, size, description)) {
    CheckStored(data);
  } else {
    Require(size < printing::kDescriptionBytes);
  }

  // The same bytes as the text form a teacher might write.
  std::string error;
  if (printer_description::ParseTextForm(std::string(reinterpret_cast<const char*>(data), size), description, error)) {
    std::uint8_t bytes[printing::kDescriptionBytes];
    printing::EncodePrinterDescription(description, bytes);
    CheckStored(bytes);
  } else {
    Require(!error.empty());
  }
  return 0;
}
