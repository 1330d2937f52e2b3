// The stand-in PC in a terminal: real time, the pupil's keys from the
// terminal, and the screen said line by line as a screen reader says it
// (what changed at each wait for a key; F2 says the whole screen again). No
// sound: a terminal has no speaker the tutor could play. The end of the
// input, a hang-up or an interrupt ends the tutor through its own exit at
// its next wait for a key, as quitting does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "front_ends/shared/screen_reader.h"
#include "front_ends/shared/spoken_screen.h"
#include "front_ends/shared/tick_reader.h"
#include "front_ends/text/terminal.h"
#include "front_ends/text/terminal_keys.h"
#include "platform/front_end.h"
#include "platform/machine_control.h"

namespace text_front_end {

class TextFrontEnd : public platform::FrontEnd {
 public:
  TextFrontEnd(Terminal& terminal, std::FILE* out);

  // The glyph sheet to read the screen with (after power-on, from PAK\).
  void ReadWith(screen_reader::Reader reader) { reader_ = std::move(reader); }

  double Now(platform::PollKind kind) override;
  void WaitForKey() override;
  void SpeakerChanged(bool on, double frequency) override;
  void ProgramEnded(int status) override;

 private:
  double LiveTicks() const;
  void SayChanges();
  void Say(const std::string& lines);
  void TypeKeys(const std::vector<terminal_keys::Key>& keys);
  void EndIfAsked();

  Terminal& terminal_;
  std::FILE* out_;
  screen_reader::Reader reader_;
  spoken_screen::Narrator narrator_;
  terminal_keys::Decoder decoder_;
  platform::ScreenImage screen_;
  double startSeconds_;
  runner::TickReader ticks_;
  std::uint32_t heardRead_ = 0;
  bool inputEnded_ = false;
  bool ending_ = false;
};

}  // namespace text_front_end
