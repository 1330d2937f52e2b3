/*
 * Formats speaker changes as text lines; without a file they are dropped and Finish still
 * succeeds.
 */
#include "front_ends/headless/sound_log.h"

namespace runner {

void SoundLog::Change(double ticks, bool on, double frequency) {
  if (!file_) return;
  if (on)
    std::fprintf(file_.get(), "tick %.3f on %.2f\n", ticks, frequency);
  else
    std::fprintf(file_.get(), "tick %.3f off\n", ticks);
}

// Change ignores fprintf's result because the stream's error flag stays set until this test.
bool SoundLog::Finish() { return !file_ || (std::fflush(file_.get()) == 0 && !std::ferror(file_.get())); }

}  // namespace runner
