// The terminal's bytes as the tutor's keys, in each form terminals send them.
#include "front_ends/text/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scan_codes.h"

namespace {

using terminal_keys::Key;
using terminal_keys::Kind;

// The scan code goes in the same field that Char fills with a character, so only the kind tells
// the two apart.
constexpr Key Named(std::uint8_t scan) { return {Kind::Named, scan}; }
constexpr Key Char(char ch) { return {Kind::Character, static_cast<std::uint8_t>(ch)}; }
constexpr Key kWhole{Kind::WholeScreen};
constexpr Key kEnter = Named(platform::kScanEnter), kEsc = Named(platform::kScanEsc);
constexpr Key kF5 = Named(platform::kScanF5);

// Bytes fed in one go, then a pause ('|' in the bytes: a pause there too).
std::vector<Key> Decode(const std::string& bytes) {
  // One decoder serves the whole string, because a sequence such as ESC O Q spans several Feed
  // calls and CR LF needs the CR remembered.
  terminal_keys::Decoder decoder;
  std::vector<Key> keys;
  for (char byte : bytes) {
    // The bar is consumed here and never fed, so no case can use it as a typed character.
    if (byte == '|') {
      decoder.Pause(keys);
    } else {
      decoder.Feed(static_cast<std::uint8_t>(byte), keys);
    }
  }
  // A sequence still open at the end of the bytes gets its pause here, so a case needs no closing
  // bar.
  decoder.Pause(keys);
  return keys;
}

TEST(TerminalKeys, DecodesEachFormTerminalsSend) {
  const struct {
    const char* name;
    // A \x escape takes in every hex digit after it: "\x1by" is ESC and y, but ESC before a letter
    // from a to f would need a split literal.
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"characters and Enter", "Ann\r", {Char('A'), Char('n'), Char('n'), kEnter}},
      {"CR LF is one Enter, LF alone another", "1\r\n\n", {Char('1'), kEnter, kEnter}},
      {"both rub-outs", "9\x7f\b", {Char('9'), Named(platform::kScanBackspace), Named(platform::kScanBackspace)}},
      {"xterm's F2 and F1", "\x1bOQ\x1bOP", {kWhole, Named(platform::kScanF1)}},
      {"VT220's F2 and F5", "\x1b[12~\x1b[15~", {kWhole, kF5}},
      {"the Linux console's F2 and F5", "\x1b[[B\x1b[[E", {kWhole, kF5}},
      {"F2 with a modifier", "\x1b[1;2Q", {kWhole}},
      {"a lone ESC once the pause comes", "\x1b|y", {kEsc, Char('y')}},
      {"ESC before another key", "\x1by", {kEsc, Char('y')}},
      {"arrows and Ctrl keys are nothing to the tutor", "\x1b[A\x1b[2~\x01", {}},
      {"Ctrl+D ends", "\x04", {{Kind::End}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
}

}  // namespace
