#include "front_ends/text/terminal_keys.h"

#include <cstdlib>

#include "platform/scan_codes.h"

namespace terminal_keys {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kCtrlD = 0x04;
constexpr std::size_t kLongestSequence = 16;

// Function key n (1 to 10) as the tutor receives it; F2 stays with the front end.
void FunctionKey(int n, std::vector<Key>& keys) {
  if (n == 2) {
    keys.push_back({Kind::WholeScreen});
  } else if (n >= 1 && n <= 10) {
    keys.push_back({Kind::Named, static_cast<std::uint8_t>(platform::kScanF1 + n - 1)});
  }
}

// The VT220's numbers for the function keys in ESC [ n ~.
int FunctionOfTilde(int number) {
  static constexpr int kNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
  for (int i = 0; i < 10; ++i)
    if (kNumbers[i] == number) return i + 1;
  return 0;
}

}  // namespace

void Decoder::Feed(std::uint8_t byte, std::vector<Key>& keys) {
  if (!pending_.empty()) {
    FeedSequence(byte, keys);
    return;
  }
  const bool afterReturn = afterReturn_;
  afterReturn_ = byte == '\r';
  if (byte == kEsc) {
    pending_ = static_cast<char>(byte);
  } else if (byte == '\r' || (byte == '\n' && !afterReturn)) {
    keys.push_back({Kind::Named, platform::kScanEnter});
  } else if (byte == 0x7F || byte == '\b') {
    keys.push_back({Kind::Named, platform::kScanBackspace});
  } else if (byte == kCtrlD) {
    keys.push_back({Kind::End});
  } else if (byte >= ' ' && byte <= '~') {
    keys.push_back({Kind::Character, byte});
  }
}

void Decoder::FeedSequence(std::uint8_t byte, std::vector<Key>& keys) {
  pending_ += static_cast<char>(byte);
  if (pending_.size() == 2) {
    if (byte == '[' || byte == 'O') return;
    // ESC and then a key of its own (Alt held, or Esc typed quickly before it).
    pending_.clear();
    keys.push_back({Kind::Named, platform::kScanEsc});
    Feed(byte, keys);
    return;
  }
  if (pending_[1] == 'O') {
    if (byte >= 'P' && byte <= 'S') FunctionKey(byte - 'P' + 1, keys);
    pending_.clear();
  } else if (pending_.size() == 3 && byte == '[') {
    return;  // the Linux console's ESC [ [ A to E
  } else if (pending_[2] == '[') {
    if (byte >= 'A' && byte <= 'E') FunctionKey(byte - 'A' + 1, keys);
    pending_.clear();
  } else if (byte >= 0x40 && byte <= 0x7E) {
    FinishCsi(byte, keys);
    pending_.clear();
  } else if (pending_.size() >= kLongestSequence) {
    pending_.clear();
  }
}

// ESC [ parameters final: ESC [ 12 ~ or, with modifiers, ESC [ 1 ; 2 Q.
void Decoder::FinishCsi(std::uint8_t final, std::vector<Key>& keys) {
  const int number = std::atoi(pending_.c_str() + 2);
  if (final == '~') {
    FunctionKey(FunctionOfTilde(number), keys);
  } else if (final >= 'P' && final <= 'S' && number <= 1) {
    FunctionKey(final - 'P' + 1, keys);
  }
}

void Decoder::Pause(std::vector<Key>& keys) {
  if (pending_.size() == 1) keys.push_back({Kind::Named, platform::kScanEsc});
  pending_.clear();
}

}  // namespace terminal_keys
