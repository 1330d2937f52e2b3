/*
 * Turns a file's bytes into UTF-8 and tells which encoding they were in. DecodeText looks for a
 * byte order mark first, then tests the bytes with IsUtf8, and falls back to Windows-1252. IsUtf8
 * and DecodeUtf8 both step through the text with NextCodePoint, and the two converters build their
 * output with AppendUtf8.
 */
#include "school/text_decode.h"

#include <cstdint>

namespace school {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80 to 0x9F of Windows-1252; its five unassigned bytes stay C1 controls.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code point starting at text[at], its length in `length`; U+FFFD for
// a malformed, overlong or surrogate sequence.
char32_t NextCodePoint(const std::string& text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Stays 1 until the sequence has proved whole, so after a bad one the caller moves on a single
  // byte and looks at the next afresh. IsUtf8 also relies on it: a genuine U+FFFD comes back with
  // length 3, a malformed sequence with 1.
  length = 1;
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (more < 0 || at + more >= text.size()) return kReplacement;
  // Keeps the lead byte's payload: 5 bits for one following byte, 4 for two, 3 for three. E2 82 AC
  // gives 2, then 0x82, then 0x20AC.
  char32_t c = lead & (0x3F >> more);
  for (int i = 1; i <= more; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
  // The least value for each length refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  length = static_cast<std::size_t>(more) + 1;
  return c;
}

// The mark is still in `bytes`, so there must be at least 2 of them or the unit count wraps round.
// An odd byte at the end is dropped.
std::string FromUtf16(const std::string& bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const std::size_t units = (bytes.size() - 2) / 2;
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[2 + 2 * i]);
    const auto b = static_cast<unsigned char>(bytes[3 + 2 * i]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
  };
  for (std::size_t i = 0; i < units; ++i) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The second half is skipped; a half
      // without its partner becomes U+FFFD.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Outside 0x80 to 0x9F a byte is its own code point: 0xE9 is U+00E9, written C3 A9.
std::string FromWindows1252(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : b);
  }
  return out;
}

bool StartsWith(const std::string& bytes, const char* mark, std::size_t length) {
  return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

}  // namespace

// Writes the value as given, without looking for surrogates or values past 0x10FFFF; FromUtf16
// replaces lone surrogates before it calls.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string points;
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    points += NextCodePoint(text, at, length);
  }
  return points;
}

bool IsUtf8(const std::string& bytes) {
  for (std::size_t at = 0, length = 0; at < bytes.size(); at += length) {
    const char32_t c = NextCodePoint(bytes, at, length);
    // A replacement character written as such is still UTF-8.
    if (c == kReplacement && length == 1) return false;
  }
  return true;
}

DecodedText DecodeText(const std::string& bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) return {bytes.substr(3), TextEncoding::Utf8};
  if (StartsWith(bytes, "\xFF\xFE", 2)) return {FromUtf16(bytes, false), TextEncoding::Utf16};
  if (StartsWith(bytes, "\xFE\xFF", 2)) return {FromUtf16(bytes, true), TextEncoding::Utf16};
  // Comes after the marks, because a UTF-8 mark is itself valid UTF-8 and would stay in the text.
  // It comes before Windows-1252, which has a reading for every byte and so cannot fail.
  if (IsUtf8(bytes)) return {bytes, TextEncoding::Utf8};
  return {FromWindows1252(bytes), TextEncoding::Windows1252};
}

}  // namespace school
