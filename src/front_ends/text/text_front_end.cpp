#include "front_ends/text/text_front_end.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/machine.h"
#include "platform/scan_codes.h"

namespace text_front_end {

namespace {

using terminal_keys::Kind;

constexpr auto kSameTickNap = std::chrono::milliseconds(1);
// Nothing the pupil can hear of the screen changes while the tutor waits (the
// cursor's blink is not said), so the wait sleeps long; the ticks passed run
// when it wakes.
constexpr int kIdleWaitMs = 500;
constexpr int kLoneEscapeMs = 100;

double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TextFrontEnd::TextFrontEnd(Terminal& terminal, std::FILE* out)
    : terminal_(terminal), out_(out), startSeconds_(SecondsNow()) {}

double TextFrontEnd::LiveTicks() const { return (SecondsNow() - startSeconds_) * platform::kTicksPerSecond; }

double TextFrontEnd::Now(platform::PollKind kind) {
  return ticks_.Read(
      kind, [this] { return LiveTicks(); }, [] { std::this_thread::sleep_for(kSameTickNap); });
}

void TextFrontEnd::WaitForKey() {
  EndIfAsked();
  SayChanges();
  std::uint8_t bytes[64];
  std::size_t count = 0;
  std::vector<terminal_keys::Key> keys;
  switch (terminal_.Read(decoder_.Pending() ? kLoneEscapeMs : kIdleWaitMs, bytes, sizeof bytes, count)) {
    case Terminal::Got::Bytes:
      for (std::size_t i = 0; i < count; ++i) decoder_.Feed(bytes[i], keys);
      break;
    case Terminal::Got::Nothing: decoder_.Pause(keys); break;
    case Terminal::Got::End:
      decoder_.Pause(keys);
      inputEnded_ = true;
      break;
  }
  TypeKeys(keys);
}

// Said once a wait for a key begins: what the tutor drew since the last one.
void TextFrontEnd::SayChanges() {
  const std::uint32_t read = platform::BlockingReadNumber();
  if (read == heardRead_ || platform::VideoMode() != 4) return;
  heardRead_ = read;
  platform::RenderScreen(screen_);
  Say(narrator_.Changes(reader_.Read(screen_)));
}

void TextFrontEnd::Say(const std::string& lines) {
  if (lines.empty()) return;
  std::fwrite(lines.data(), 1, lines.size(), out_);
  std::fflush(out_);
}

void TextFrontEnd::TypeKeys(const std::vector<terminal_keys::Key>& keys) {
  for (const terminal_keys::Key& key : keys) {
    switch (key.kind) {
      case Kind::Character: platform::TypeCharacter(static_cast<char>(key.value)); break;
      case Kind::Named:
        platform::TypeScanCode(key.value);
        platform::TypeScanCode(key.value | platform::kBreakBit);
        break;
      case Kind::WholeScreen: Say(narrator_.Whole()); break;
      case Kind::End: inputEnded_ = true; break;
    }
  }
}

void TextFrontEnd::EndIfAsked() {
  if (ending_ || !(inputEnded_ || EndAsked())) return;
  // The same exit as quitting: the exit handlers run, what was saved stays.
  ending_ = true;
  dos::Exit(0);
}

void TextFrontEnd::SpeakerChanged(bool, double) {}

void TextFrontEnd::ProgramEnded(int) { std::fflush(out_); }

}  // namespace text_front_end
