// The terminal the text front end runs in: its keys read raw (no echo, no
// line editing, Enter as a carriage return) while the program runs and its
// settings given back when it ends; reading waits at most as long as asked.
// Input that is not a terminal (a pipe, a file) is read as it comes.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>

namespace text_front_end {

class Terminal {
 public:
  explicit Terminal(int input);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  enum class Got { Bytes, Nothing, End };
  // Waits up to milliseconds for bytes; Bytes with count set, Nothing when
  // none came (or a signal came first), End at the end of the input.
  Got Read(int milliseconds, std::uint8_t* bytes, std::size_t size, std::size_t& count);

 private:
  int input_;
  bool raw_ = false;
  termios saved_{};
};

// A hang-up, an interrupt or a request to end came: the tutor is to end as
// though the pupil had quit. Set by the signal handlers Watch installs.
bool EndAsked();
void WatchForEndSignals();

}  // namespace text_front_end
