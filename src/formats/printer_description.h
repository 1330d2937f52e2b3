// The printer description "PAK\Printer.pd": 449 bytes naming the output
// device and holding its control sequences, resolution and fonts.
// This file depends on nothing but the standard library, so the
// description tools share it with the tutor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace printing {

constexpr std::size_t kDescriptionBytes = 449;
constexpr int kMaxFonts = 10;
constexpr int kSequenceBytes = 10;  // count byte and up to 9 bytes to send
constexpr int kNameBytes = 15;

// A counted string: bytes[0] is the count n, bytes[1..n] are sent as they are.
struct CountedSequence {
  std::uint8_t bytes[kSequenceBytes];
};

struct PrinterFont {
  char fontName[kNameBytes + 1];  // always terminated
  CountedSequence selectSequence;
  double pitch;  // characters per inch
};

struct PrinterDescription {
  char printerName[kNameBytes + 1];  // always terminated
  double unitsPerInch;
  char deviceName[kNameBytes + 1];  // always terminated
  std::uint8_t backspaceChar;
  CountedSequence initSequence;
  CountedSequence boldOnSequence;
  CountedSequence boldOffSequence;
  CountedSequence underlineOnSequence;
  CountedSequence underlineOffSequence;
  CountedSequence moveSequence;
  CountedSequence moveSuffix;
  std::int16_t moveMode;
  std::int16_t moveCountOffset;
  std::int16_t reselectAfterMove;
  std::int16_t reserved;
  std::int16_t fontCount;
  PrinterFont fonts[kMaxFonts];
};

// Takes the bytes field by field (little-endian integers and doubles).
// Only the first 449 bytes are read; false when there are fewer.
// Names are read as their 15 bytes whether or not they hold a NUL.
bool DecodePrinterDescription(const std::uint8_t* bytes, std::size_t size, PrinterDescription& out);
// The 449 bytes of a description, every field as it stands.
void EncodePrinterDescription(const PrinterDescription& description, std::uint8_t out[kDescriptionBytes]);

// Why a decoded description cannot drive the print head, or null when it can:
// the character width of font 0 must be a positive, finite number of units,
// or every move and centring would divide by zero or never end.
const char* UnusableDescriptionReason(const PrinterDescription& description);

// Bounds that keep every move finite: a unit no finer than 1/100000 inch and
// no coarser than an inch (so a character's width never rounds away to
// nothing), and a character no narrower than 1/1000 inch.
constexpr double kMinUnitsPerInch = 1.0;
constexpr double kMaxUnitsPerInch = 100000.0;
constexpr double kMaxPitch = 1000.0;

// The bytes of a counted sequence that are sent: a count of 128 or more sends
// nothing, and a count beyond the 9 bytes the field holds is cut there.
int SequenceLength(const CountedSequence& sequence);

}  // namespace printing
