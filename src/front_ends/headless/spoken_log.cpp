/*
 * Each snapshot passes from reader to narrator, which remembers earlier screens and so yields only
 * new text.
 */
#include "front_ends/headless/spoken_log.h"

namespace runner {

bool SpokenLog::Snapshot(const platform::ScreenImage& screen) {
  if (!file_) return true;
  const std::string said = narrator_.Changes(reader_.Read(screen));
  std::fwrite(said.data(), 1, said.size(), file_.get());
  // The stream's error flag is sticky, so one failed write fails every later snapshot too.
  return std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
}

}  // namespace runner
