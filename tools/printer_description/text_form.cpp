/*
 * Converts between a PrinterDescription and its line-based text, in both directions. For reading,
 * ParseTextForm splits the text into lines, puts a LineReader on each, takes the first word as the
 * key and lets ParseLine pick the parser for that field; a FontTally carries the font lines seen
 * so far from one line to the next. For writing, FormatTextForm emits one line per field through
 * the Quote and Number helpers. Both directions share the two field tables, and each writer has to
 * produce what its parser turns back into the same bytes, so a change to one side needs its
 * counterpart on the other.
 */
#include "text_form.h"

#include <bit>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace printer_description {
namespace {

using printing::CountedSequence;
using printing::PrinterDescription;

// Pairs a key with a pointer to member, so one loop can serve all the sequence fields. A row added
// to the table is both read and written without further code.
struct SequenceField {
  const char* name;
  CountedSequence PrinterDescription::*field;
};
// The row order is the order of the lines in a dump; reading accepts the keys in any order.
const SequenceField kSequences[] = {
    {"initSequence", &PrinterDescription::initSequence},
    {"boldOnSequence", &PrinterDescription::boldOnSequence},
    {"boldOffSequence", &PrinterDescription::boldOffSequence},
    {"underlineOnSequence", &PrinterDescription::underlineOnSequence},
    {"underlineOffSequence", &PrinterDescription::underlineOffSequence},
    {"moveSequence", &PrinterDescription::moveSequence},
    {"moveSuffix", &PrinterDescription::moveSuffix},
};
struct IntegerField {
  const char* name;
  std::int16_t PrinterDescription::*field;
};
const IntegerField kIntegers[] = {
    {"moveMode", &PrinterDescription::moveMode},
    {"moveCountOffset", &PrinterDescription::moveCountOffset},
    {"reselectAfterMove", &PrinterDescription::reselectAfterMove},
    {"reserved", &PrinterDescription::reserved},
};

// ---- reading ---------------------------------------------------------------------

class LineReader {
 public:
  // Only a reference is kept, so the line must outlive the reader and stay unchanged while it is
  // in use.
  explicit LineReader(const std::string& line) : line_(line) {}

  // Mark and Rewind give one word of lookahead, which ParseSequence uses to test for raw.
  std::size_t Mark() const { return at_; }
  void Rewind(std::size_t mark) { at_ = mark; }
  void SkipBlanks() {
    while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t')) ++at_;
  }
  // A # opens a comment only where a new item could start. Inside quotes, or directly after other
  // characters of a word, it is ordinary text: 10#x is read as one word and then refused as a
  // number.
  bool AtEnd() {
    SkipBlanks();
    return at_ >= line_.size() || line_[at_] == '#';
  }
  // A word also ends at a quote, so raw"..." needs no blank between. The result is empty at a
  // quote or at the end of the line, and callers must handle that.
  std::string Word() {
    SkipBlanks();
    std::size_t start = at_;
    while (at_ < line_.size() && !std::isspace(static_cast<unsigned char>(line_[at_])) && line_[at_] != '"') ++at_;
    return line_.substr(start, at_ - start);
  }
  bool Quoted(std::string& out, std::string& error) {
    SkipBlanks();
    if (at_ >= line_.size() || line_[at_] != '"') return Fail(error, "a quoted text expected");
    ++at_;
    out.clear();
    while (at_ < line_.size() && line_[at_] != '"') {
      char ch = line_[at_++];
      if (ch != '\\') {
        out += ch;
        continue;
      }
      if (at_ >= line_.size()) return Fail(error, "a backslash ends the text");
      char escape = line_[at_++];
      switch (escape) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'e': out += '\033'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'f': out += '\f'; break;
        case 'b': out += '\b'; break;
        // Takes no further digits, unlike a C octal escape: \033 here is a zero byte followed by
        // the characters 33. The result can therefore contain zero bytes, and callers must go by
        // its size.
        case '0': out += '\0'; break;
        case 'x': {
          if (at_ + 2 > line_.size() || !std::isxdigit(static_cast<unsigned char>(line_[at_])) ||
              !std::isxdigit(static_cast<unsigned char>(line_[at_ + 1]))) {
            return Fail(error, "\\x needs two hex digits");
          }
          // The two digits are copied out first because strtol would run on into hex digits that
          // follow. With \x1B4 it sees only 1B, giving byte 27, and the 4 stays as text.
          out += static_cast<char>(std::strtol(line_.substr(at_, 2).c_str(), nullptr, 16));
          at_ += 2;
          break;
        }
        default: return Fail(error, "unknown escape");
      }
    }
    if (at_ >= line_.size()) return Fail(error, "the text has no closing quote");
    ++at_;
    return true;
  }

 private:
  static bool Fail(std::string& error, const char* message) {
    error = message;
    return false;
  }
  const std::string& line_;
  std::size_t at_ = 0;
};

bool ParseNumber(LineReader& reader, double& out, std::string& error) {
  std::string word = reader.Word();
  if (word == "bits") {
    std::string hex = reader.Word();
    char* end = nullptr;
    std::uint64_t bits = std::strtoull(hex.c_str(), &end, 16);
    // An empty word needs its own test: strtoull would stop at the terminator at once and look
    // like a full match.
    if (hex.empty() || *end != '\0') {
      error = "bits needs hex digits";
      return false;
    }
    // Copies the bit pattern, not the value: bits 4024000000000000 becomes 10.0.
    out = std::bit_cast<double>(bits);
    return true;
  }
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0') {
    error = "a number expected";
    return false;
  }
  return true;
}

bool ParseInteger(LineReader& reader, long low, long high, long& out, std::string& error) {
  std::string word = reader.Word();
  char* end = nullptr;
  // Base 0 accepts the C notations, so 27, 0x1B and 033 all give 27. A number too large for long
  // is clamped to the end of its range, which lies outside the limits the callers pass and is
  // refused with the rest.
  out = std::strtol(word.c_str(), &end, 0);
  if (word.empty() || *end != '\0' || out < low || out > high) {
    error = "an integer from " + std::to_string(low) + " to " + std::to_string(high) + " expected";
    return false;
  }
  return true;
}

bool ParseName(LineReader& reader, char (&name)[printing::kNameBytes + 1], std::string& error) {
  std::string text;
  if (!reader.Quoted(text, error)) return false;
  if (text.size() > printing::kNameBytes) {
    error = "a name holds at most 15 bytes";
    return false;
  }
  // Clearing the whole array first leaves zeros after a shorter name, and as at most kNameBytes
  // are copied, the last byte stays a terminator.
  std::memset(name, 0, sizeof name);
  std::memcpy(name, text.data(), text.size());
  return true;
}

// Stores a counted text as its length followed by its bytes, the remainder zero: "\e@" becomes 02
// 1B 40 and seven zeros. With raw in front, the text fills the field from its first byte and no
// count is added.
bool ParseSequence(LineReader& reader, CountedSequence& sequence, std::string& error) {
  std::memset(sequence.bytes, 0, sizeof sequence.bytes);
  std::size_t mark = reader.Mark();
  bool raw = reader.Word() == "raw";
  // Puts back whatever was read, so that a stray word such as foo "x" fails in Quoted instead of
  // being skipped.
  if (!raw) reader.Rewind(mark);
  std::string text;
  if (!reader.Quoted(text, error)) return false;
  std::size_t limit = raw ? printing::kSequenceBytes : printing::kSequenceBytes - 1;
  if (text.size() > limit) {
    error = raw ? "a raw sequence holds at most 10 bytes" : "a sequence holds at most 9 bytes";
    return false;
  }
  std::uint8_t* at = raw ? sequence.bytes : sequence.bytes + 1;
  std::memcpy(at, text.data(), text.size());
  if (!raw) sequence.bytes[0] = static_cast<std::uint8_t>(text.size());
  return true;
}

struct FontTally {
  int lines = 0;
  bool counted = false;  // a fontCount line was given
  long count = 0;
};

// Handles one line whose key is already taken off. A repeated key overwrites the earlier value,
// except font, which fills the next entry each time.
bool ParseLine(LineReader& reader, const std::string& key, PrinterDescription& out, FontTally& fonts,
               std::string& error) {
  if (key == "printerName") return ParseName(reader, out.printerName, error);
  if (key == "deviceName") return ParseName(reader, out.deviceName, error);
  if (key == "unitsPerInch") return ParseNumber(reader, out.unitsPerInch, error);
  if (key == "backspaceChar") {
    long value = 0;
    if (!ParseInteger(reader, 0, 255, value, error)) return false;
    out.backspaceChar = static_cast<std::uint8_t>(value);
    return true;
  }
  for (const SequenceField& sequence : kSequences) {
    if (key == sequence.name) return ParseSequence(reader, out.*sequence.field, error);
  }
  for (const IntegerField& integer : kIntegers) {
    if (key != integer.name) continue;
    long value = 0;
    if (!ParseInteger(reader, INT16_MIN, INT16_MAX, value, error)) return false;
    out.*integer.field = static_cast<std::int16_t>(value);
    return true;
  }
  if (key == "fontCount") {
    // The count is only noted here and applied after the last line, so fontCount may stand before
    // or after the font lines.
    fonts.counted = true;
    return ParseInteger(reader, INT16_MIN, INT16_MAX, fonts.count, error);
  }
  if (key == "font") {
    // Must come before the increment below, which would otherwise index past the end of the fonts
    // array.
    if (fonts.lines >= printing::kMaxFonts) {
      error = "at most 10 fonts";
      return false;
    }
    printing::PrinterFont& font = out.fonts[fonts.lines++];
    return ParseName(reader, font.fontName, error) && ParseNumber(reader, font.pitch, error) &&
           ParseSequence(reader, font.selectSequence, error);
  }
  error = "unknown field \"" + key + "\"";
  return false;
}

// ---- writing ---------------------------------------------------------------------

std::string Quote(const std::uint8_t* bytes, std::size_t length) {
  std::string out = "\"";
  for (std::size_t i = 0; i < length; ++i) {
    std::uint8_t ch = bytes[i];
    // Each escape written here has its case in LineReader::Quoted. Since \0 and \xHH have a fixed
    // length there, a digit that follows cannot be drawn into them: bytes 00 31 become \01 and
    // read back as the same two.
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case 27: out += "\\e"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\f': out += "\\f"; break;
      case '\b': out += "\\b"; break;
      case 0: out += "\\0"; break;
      default:
        if (ch >= 32 && ch < 127) {
          out += static_cast<char>(ch);
        } else {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", ch);
          out += hex;
        }
    }
  }
  return out + "\"";
}

std::string QuoteName(const char (&name)[printing::kNameBytes + 1]) {
  // Only zeros at the end are dropped, as ParseName restores them; a zero between other bytes is
  // kept as \0.
  std::size_t length = printing::kNameBytes;
  while (length > 0 && name[length - 1] == '\0') --length;
  return Quote(reinterpret_cast<const std::uint8_t*>(name), length);
}

// The counted form when the field is exactly that, else the raw field.
std::string QuoteSequence(const CountedSequence& sequence) {
  // The counted form is chosen only if the count fits and all bytes behind the counted ones are
  // zero, because ParseSequence would clear them. 02 1B 40 followed by zeros gives "\e@", but 02
  // 1B 40 00 05 gives raw "\x02\e@\0\x05".
  int count = sequence.bytes[0];
  bool counted = count < printing::kSequenceBytes;
  for (int i = count + 1; counted && i < printing::kSequenceBytes; ++i) counted = sequence.bytes[i] == 0;
  if (counted) return Quote(sequence.bytes + 1, count);
  std::size_t length = printing::kSequenceBytes;
  while (length > 0 && sequence.bytes[length - 1] == 0) --length;
  return "raw " + Quote(sequence.bytes, length);
}

// Tries a plain whole number, then the shortest decimal that restores the value, then the bit
// pattern. 10.0 gives 10, and 16.5 gives 16.5 at three digits.
std::string Number(double value) {
  char text[40];
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15 &&
      !(value == 0.0 && std::signbit(value))) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  if (std::isfinite(value)) {
    std::snprintf(text, sizeof text, "%.17g", value);
    // Compares bits because == treats 0.0 and -0.0 as equal. Passing with 17 digits also
    // guarantees that the loop below ends on a matching text.
    if (std::bit_cast<std::uint64_t>(std::strtod(text, nullptr)) == std::bit_cast<std::uint64_t>(value)) {
      // The shortest form that reads back the same.
      for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::bit_cast<std::uint64_t>(std::strtod(text, nullptr)) == std::bit_cast<std::uint64_t>(value)) break;
      }
      return text;
    }
  }
  // Infinities and NaNs end up here, where a NaN keeps its exact payload; positive infinity is
  // written as bits 7ff0000000000000.
  std::snprintf(text, sizeof text, "bits %016" PRIx64, std::bit_cast<std::uint64_t>(value));
  return text;
}

}  // namespace

bool ParseTextForm(const std::string& text, PrinterDescription& out, std::string& error) {
  // Starts from a cleared description, so nothing the caller had in it survives. After a failure
  // it holds the fields read before the bad line and should not be used.
  out = PrinterDescription{};
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  FontTally fonts;
  while (std::getline(lines, line)) {
    ++lineNumber;
    // getline removes only the \n. In a text with CRLF line ends the \r would remain, and AtEnd,
    // which does not count it as a blank, would have the line refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    LineReader reader(line);
    if (reader.AtEnd()) continue;
    std::string key = reader.Word();
    std::string problem;
    bool parsed = ParseLine(reader, key, out, fonts, problem);
    // Catches leftovers such as the 5 in unitsPerInch 120 5, which the field parsers do not look
    // at.
    if (parsed && !reader.AtEnd()) problem = "unexpected text after the value";
    if (!problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + problem;
      return false;
    }
  }
  // A given count wins even when it differs from the number of font lines, so a file with such a
  // mismatch keeps it.
  out.fontCount = static_cast<std::int16_t>(fonts.counted ? fonts.count : fonts.lines);
  return true;
}

std::string FormatTextForm(const PrinterDescription& description) {
  std::string out;
  auto field = [&out](const char* name, const std::string& value) {
    char head[32];
    // The padding lines up the values; the longest key has 20 characters, so at least two blanks
    // follow every name.
    std::snprintf(head, sizeof head, "%-21s ", name);
    out += head + value + "\n";
  };
  field("printerName", QuoteName(description.printerName));
  field("unitsPerInch", Number(description.unitsPerInch));
  field("deviceName", QuoteName(description.deviceName));
  field("backspaceChar", std::to_string(description.backspaceChar));
  for (const SequenceField& sequence : kSequences) field(sequence.name, QuoteSequence(description.*sequence.field));
  for (const IntegerField& integer : kIntegers) field(integer.name, std::to_string(description.*integer.field));
  // Every stored font entry is written, and the count only when it says
  // something other than their number.
  int stored = printing::kMaxFonts;
  // An entry is empty only if each of its bytes checked here is zero. The pitch is compared by
  // bits, so an entry holding just -0.0 is still written.
  auto empty = [](const printing::PrinterFont& font) {
    for (char ch : font.fontName) {
      if (ch != '\0') return false;
    }
    for (std::uint8_t byte : font.selectSequence.bytes) {
      if (byte != 0) return false;
    }
    return std::bit_cast<std::uint64_t>(font.pitch) == 0;
  };
  while (stored > 0 && empty(description.fonts[stored - 1])) --stored;
  // With three entries stored and a count of 2, the line fontCount 2 is written, as reading would
  // otherwise arrive at 3.
  if (description.fontCount != stored) field("fontCount", std::to_string(description.fontCount));
  // An empty entry ahead of a used one is written too, as font "" 0 "", because ParseLine assigns
  // entries by line order and the later ones would move up.
  for (int f = 0; f < stored; ++f) {
    const printing::PrinterFont& font = description.fonts[f];
    field("font", QuoteName(font.fontName) + " " + Number(font.pitch) + " " + QuoteSequence(font.selectSequence));
  }
  return out;
}

}  // namespace printer_description
