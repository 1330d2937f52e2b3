#include "front_ends/text/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace text_front_end {

namespace {

volatile std::sig_atomic_t endAsked = 0;

void AskToEnd(int) { endAsked = 1; }

}  // namespace

Terminal::Terminal(int input) : input_(input) {
  if (!isatty(input_) || tcgetattr(input_, &saved_) != 0) return;
  termios raw = saved_;
  // Keys one by one, unechoed; Ctrl+C still interrupts, and output still ends lines as the terminal wants.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IXON));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw_ = tcsetattr(input_, TCSAFLUSH, &raw) == 0;
}

Terminal::~Terminal() {
  if (raw_) tcsetattr(input_, TCSAFLUSH, &saved_);
}

Terminal::Got Terminal::Read(int milliseconds, std::uint8_t* bytes, std::size_t size, std::size_t& count) {
  count = 0;
  pollfd watched{input_, POLLIN, 0};
  const int ready = poll(&watched, 1, milliseconds);
  if (ready <= 0) return Got::Nothing;  // the time passed, or a signal came
  const ssize_t got = read(input_, bytes, size);
  if (got > 0) {
    count = static_cast<std::size_t>(got);
    return Got::Bytes;
  }
  return got < 0 && (errno == EINTR || errno == EAGAIN) ? Got::Nothing : Got::End;
}

bool EndAsked() { return endAsked != 0; }

void WatchForEndSignals() {
  struct sigaction action {};
  action.sa_handler = AskToEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a wait for a key wakes at once
  for (int signal : {SIGHUP, SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

}  // namespace text_front_end
