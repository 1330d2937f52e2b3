/*
 * Converts the stored description to and from the struct one field at a time, so neither struct
 * padding nor the machine's byte order reaches the file. Decoding and encoding walk the same
 * offset constants and the same two member-pointer tables, which keeps them mirror images of each
 * other. Decoding refuses only missing or short input. Whether the numbers can drive a printer is
 * a separate question, put to the decoded struct.
 */
#include "formats/printer_description.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

namespace printing {
namespace {

// Offsets of the stored layout.
constexpr std::size_t kPrinterNameAt = 0;
// Fields follow each other without padding: the double starts at 15, straight after the 15 name
// bytes, and so has to be assembled byte by byte.
constexpr std::size_t kUnitsPerInchAt = 15;
constexpr std::size_t kDeviceNameAt = 23;
constexpr std::size_t kBackspaceAt = 38;
constexpr std::size_t kSequencesAt = 39;  // seven sequences of 10 bytes
constexpr std::size_t kMoveModeAt = 109;
constexpr std::size_t kFontCountAt = 117;
constexpr std::size_t kFontsAt = 119;
// 15 name bytes, 10 sequence bytes and an 8-byte double. Ten fonts from offset 119 end at 119 + 10
// * 33 = 449, the whole description.
constexpr std::size_t kFontBytes = 33;

// The seven sequences in the order they are stored.
CountedSequence PrinterDescription::*const kSequenceFields[] = {
    &PrinterDescription::initSequence,         &PrinterDescription::boldOnSequence,
    &PrinterDescription::boldOffSequence,      &PrinterDescription::underlineOnSequence,
    &PrinterDescription::underlineOffSequence, &PrinterDescription::moveSequence,
    &PrinterDescription::moveSuffix,
};
// The order here is the order in the file. The assertion below checks only how many there are, so
// swapping two entries would compile and exchange their values.
std::int16_t PrinterDescription::*const kIntegerFields[] = {
    &PrinterDescription::moveMode, &PrinterDescription::moveCountOffset, &PrinterDescription::reselectAfterMove,
    &PrinterDescription::reserved, &PrinterDescription::fontCount,
};
// The integers are stored one after the other, fontCount last.
static_assert(kMoveModeAt + 2 * (std::size(kIntegerFields) - 1) == kFontCountAt);

// The terminator goes into the sixteenth byte, which is not stored, so a name filling all 15 bytes
// is still a proper C string.
void ReadName(const std::uint8_t* at, char (&name)[kNameBytes + 1]) {
  std::memcpy(name, at, kNameBytes);
  name[kNameBytes] = '\0';
}

// All 15 bytes as they stand, so a description read and written again is
// the same file.
void WriteName(const char (&name)[kNameBytes + 1], std::uint8_t* at) { std::memcpy(at, name, kNameBytes); }

// Starts from the highest byte, at[7], so that at[0] ends up lowest. The bytes 00 00 00 00 00 C0
// 72 40 give 0x4072C00000000000, which is 300.0.
double ReadDouble(const std::uint8_t* at) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | at[i];
  return std::bit_cast<double>(bits);
}

void WriteDouble(double value, std::uint8_t* at) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The bytes are joined as an unsigned value first and then taken as signed: FF FF becomes 0xFFFF
// and then -1.
std::int16_t ReadInt16(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

void WriteInt16(std::int16_t value, std::uint8_t* at) {
  auto bits = static_cast<std::uint16_t>(value);
  at[0] = static_cast<std::uint8_t>(bits);
  at[1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace

bool DecodePrinterDescription(const std::uint8_t* bytes, std::size_t size, PrinterDescription& out) {
  // A refusal comes before the first write to out, which then keeps what it held.
  if (bytes == nullptr || size < kDescriptionBytes) return false;
  out = PrinterDescription{};
  ReadName(bytes + kPrinterNameAt, out.printerName);
  out.unitsPerInch = ReadDouble(bytes + kUnitsPerInchAt);
  ReadName(bytes + kDeviceNameAt, out.deviceName);
  out.backspaceChar = bytes[kBackspaceAt];
  std::size_t at = kSequencesAt;
  for (auto field : kSequenceFields) {
    std::memcpy((out.*field).bytes, bytes + at, kSequenceBytes);
    at += kSequenceBytes;
  }
  at = kMoveModeAt;
  for (auto field : kIntegerFields) {
    out.*field = ReadInt16(bytes + at);
    at += 2;
  }
  // All ten font slots are read whatever fontCount says, so encoding can put the unused ones back
  // unchanged.
  for (int f = 0; f < kMaxFonts; ++f) {
    const std::uint8_t* font = bytes + kFontsAt + f * kFontBytes;
    ReadName(font, out.fonts[f].fontName);
    std::memcpy(out.fonts[f].selectSequence.bytes, font + kNameBytes, kSequenceBytes);
    out.fonts[f].pitch = ReadDouble(font + kNameBytes + kSequenceBytes);
  }
  return true;
}

// The bound on out is only a pointer to the compiler: the caller must provide room for all 449
// bytes.
void EncodePrinterDescription(const PrinterDescription& description, std::uint8_t out[kDescriptionBytes]) {
  std::memset(out, 0, kDescriptionBytes);
  WriteName(description.printerName, out + kPrinterNameAt);
  WriteDouble(description.unitsPerInch, out + kUnitsPerInchAt);
  WriteName(description.deviceName, out + kDeviceNameAt);
  out[kBackspaceAt] = description.backspaceChar;
  std::size_t at = kSequencesAt;
  for (auto field : kSequenceFields) {
    std::memcpy(out + at, (description.*field).bytes, kSequenceBytes);
    at += kSequenceBytes;
  }
  at = kMoveModeAt;
  for (auto field : kIntegerFields) {
    WriteInt16(description.*field, out + at);
    at += 2;
  }
  for (int f = 0; f < kMaxFonts; ++f) {
    std::uint8_t* font = out + kFontsAt + f * kFontBytes;
    WriteName(description.fonts[f].fontName, font);
    std::memcpy(font + kNameBytes, description.fonts[f].selectSequence.bytes, kSequenceBytes);
    WriteDouble(description.fonts[f].pitch, font + kNameBytes + kSequenceBytes);
  }
}

const char* UnusableDescriptionReason(const PrinterDescription& description) {
  // Only font 0 is ever chosen: a count above the table's ten still has it,
  // and no font beyond the ten is read (SelectPrinterFont).
  if (description.fontCount < 1) return "font count below 1";
  double units = description.unitsPerInch;
  // isfinite is needed for NaN, which would pass both range comparisons because each of them is
  // false for it.
  if (!std::isfinite(units) || units < kMinUnitsPerInch || units > kMaxUnitsPerInch) return "units per inch not usable";
  double pitch = description.fonts[0].pitch;
  if (!std::isfinite(pitch) || pitch <= 0.0 || pitch > kMaxPitch) return "font 0 pitch not usable";
  return nullptr;
}

int SequenceLength(const CountedSequence& sequence) {
  // Read as signed, so 0x80 to 0xFF are negative and fall under the test for nothing to send: 200
  // becomes -56.
  auto count = static_cast<std::int8_t>(sequence.bytes[0]);
  if (count <= 0) return 0;
  // At most 9, since the count byte takes one of the ten: a count of 9 stays 9, and 12 is cut to
  // 9.
  return count < kSequenceBytes ? count : kSequenceBytes - 1;
}

}  // namespace printing
