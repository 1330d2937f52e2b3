// The sound log: a line at every change of the speaker's gate or pitch.
#pragma once

#include "front_ends/headless/output_file.h"

namespace runner {

class SoundLog {
 public:
  explicit SoundLog(OutputFile file) : file_(std::move(file)) {}

  // "tick T on F" or "tick T off": T ticks since the run began (three
  // decimals), F the tone in Hz (two decimals).
  void Change(double ticks, bool on, double frequency);
  // Pushes what was logged to the file; false when a write failed.
  bool Finish();

 private:
  OutputFile file_;
};

}  // namespace runner
