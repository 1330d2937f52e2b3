// The PC speaker heard through the host's sound: a square wave that follows
// the speaker gate and the timer's divisor with the timing the tutor gave
// them, so that the short silent gap after each tone stays audible.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

namespace sdl_window {

class SpeakerAudio {
 public:
  SpeakerAudio();
  ~SpeakerAudio();
  SpeakerAudio(const SpeakerAudio&) = delete;
  SpeakerAudio& operator=(const SpeakerAudio&) = delete;

  // Finds the host's sound. False (and the tutor stays silent) when there is
  // none. Done by the first sound when not before: a pupil who never turns
  // the sound on never waits for the host's sound to be found.
  bool Open();

  // The speaker's state changed at `when` (now, or a moment just past whose
  // change is told late); changes are heard with the spacing of their moments.
  void Change(bool on, double frequency, std::chrono::steady_clock::time_point when);
  void Change(bool on, double frequency) { Change(on, frequency, std::chrono::steady_clock::now()); }

  // Once the speaker has been quiet for a while the sound output is closed,
  // so that a tutor waiting in silence costs nothing; the next change opens
  // it again.
  void RestWhenQuiet();
  // True while no sound output is open.
  bool Resting() const { return device_ == 0; }

 private:
  struct Event {
    std::int64_t sample;  // when, in samples since this object was made, on the tutor's clock
    bool on;
    double frequency;
  };

  bool StartOutput();
  static void Fill(void* self, Uint8* stream, int bytes);
  void Fill(std::int16_t* samples, int count);

  bool looked_ = false;  // Open has run
  bool available_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 48000;
  std::chrono::steady_clock::time_point epoch_;

  std::mutex mutex_;  // guards events_ and the sound thread's state below
  std::deque<Event> events_;

  // Kept by the sound thread while the output is open.
  std::int64_t streamPosition_ = 0;  // samples made so far
  std::int64_t offset_ = 0;          // stream position minus tutor position
  std::int64_t silentFor_ = 0;       // samples since the speaker went quiet
  bool on_ = false;
  double step_ = 0.0;  // phase advance per sample
  double phase_ = 0.0;
};

}  // namespace sdl_window
