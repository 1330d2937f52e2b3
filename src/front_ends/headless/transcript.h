// The transcript: numbered snapshots of the screen read back as text.
#pragma once

#include <string>

#include "front_ends/headless/output_file.h"
#include "front_ends/shared/screen_reader.h"
#include "platform/machine_control.h"

namespace runner {

class Transcript {
 public:
  // file may be null: then snapshots are only counted.
  Transcript(OutputFile file, const screen_reader::Reader& reader) : file_(std::move(file)), reader_(reader) {}

  // "=== screen N tick T" and the T and S lines of the screen; written through
  // at once so that a run that dies still leaves what it saw. False when the
  // write fails.
  bool Snapshot(const platform::ScreenImage& screen, double ticks);

  int Count() const { return count_; }

 private:
  OutputFile file_;
  const screen_reader::Reader& reader_;
  int count_ = 0;
};

}  // namespace runner
