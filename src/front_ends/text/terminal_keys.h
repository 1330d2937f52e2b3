// The keys a terminal sends, as bytes, turned into the tutor's keys: the
// characters as typed, Enter, Backspace and Esc, and the function keys in
// the forms terminals send them (xterm's ESC O P, the VT220's ESC [ 1 2 ~,
// the Linux console's ESC [ [ B). A lone ESC is the Esc key once no byte
// has followed it for a while; the front end tells the decoder when.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace terminal_keys {

enum class Kind {
  Character,    // value: the ASCII character
  Named,        // value: the key's set-1 scan code
  WholeScreen,  // F2: the front end says the whole screen again
  End,          // Ctrl+D: the pupil is done
};

struct Key {
  Kind kind;
  std::uint8_t value = 0;
  bool operator==(const Key&) const = default;
};

class Decoder {
 public:
  // One byte from the terminal; the keys it completes are added to keys.
  void Feed(std::uint8_t byte, std::vector<Key>& keys);
  // No byte has come for the wait: a lone ESC is the Esc key.
  void Pause(std::vector<Key>& keys);
  // A sequence has begun: the front end waits only a short while for its rest.
  bool Pending() const { return !pending_.empty(); }

 private:
  void FeedSequence(std::uint8_t byte, std::vector<Key>& keys);
  void FinishCsi(std::uint8_t final, std::vector<Key>& keys);

  std::string pending_;  // the bytes of an escape sequence so far, ESC first
  bool afterReturn_ = false;
};

}  // namespace terminal_keys
