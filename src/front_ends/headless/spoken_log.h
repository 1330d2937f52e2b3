// What a screen reader hears of the run: at every wait for a key, what the
// screen says that it did not say before, a line of the screen a line.
#pragma once

#include "front_ends/headless/output_file.h"
#include "front_ends/shared/screen_reader.h"
#include "front_ends/shared/spoken_screen.h"
#include "platform/machine_control.h"

namespace runner {

class SpokenLog {
 public:
  // file may be null: then nothing is read or written.
  SpokenLog(OutputFile file, const screen_reader::Reader& reader) : file_(std::move(file)), reader_(reader) {}

  // Writes what changed on the screen, through at once. False when the write fails.
  bool Snapshot(const platform::ScreenImage& screen);

 private:
  OutputFile file_;
  const screen_reader::Reader& reader_;
  spoken_screen::Narrator narrator_;
};

}  // namespace runner
