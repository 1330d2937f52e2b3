/*
 * Numbers each screen and writes its text under a header line, flushing every time.
 */
#include "front_ends/headless/transcript.h"

namespace runner {

bool Transcript::Snapshot(const platform::ScreenImage& screen, double ticks) {
  ++count_;
  if (!file_) return true;
  const std::string lines = reader_.Lines(screen);
  std::fprintf(file_.get(), "=== screen %d tick %.3f\n", count_, ticks);
  std::fwrite(lines.data(), 1, lines.size(), file_.get());
  // The stream's error flag stays set, so after one failed write later snapshots return false too.
  return std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
}

}  // namespace runner
