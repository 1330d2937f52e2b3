#include "front_ends/window/speaker_audio.h"

#include <cmath>
#include <limits>

namespace sdl_window {

namespace {

// About a tenth of full scale: clearly heard, never harsh.
constexpr std::int16_t kAmplitude = 3200;
// After this long without sound (longer than any rest of the tune) the next
// tone may start with the least delay again; while notes and rests follow
// each other their spacing is kept exactly.
constexpr double kIdleSecondsBeforeRealign = 1.0;
constexpr double kQuietSecondsBeforeRest = 3.0;

}  // namespace

SpeakerAudio::SpeakerAudio() : epoch_(std::chrono::steady_clock::now()) {}

SpeakerAudio::~SpeakerAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool SpeakerAudio::Open() {
  if (!looked_) available_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  looked_ = true;
  return available_;
}

bool SpeakerAudio::StartOutput() {
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 480;  // 10 ms: a tone starts soon after the tutor starts it
  wanted.callback = &SpeakerAudio::Fill;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    available_ = false;  // no output to be had: stay silent, do not try at every tone
    return false;
  }
  rate_ = got.freq;
  streamPosition_ = 0;
  offset_ = 0;
  silentFor_ = std::numeric_limits<std::int32_t>::max();  // so the first change starts at once
  on_ = false;
  phase_ = 0.0;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SpeakerAudio::Change(bool on, double frequency, std::chrono::steady_clock::time_point when) {
  if (device_ == 0 && (!on || !Open() || !StartOutput())) return;
  std::chrono::duration<double> since = when - epoch_;
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(Event{std::llround(since.count() * rate_), on, frequency});
}

void SpeakerAudio::RestWhenQuiet() {
  if (device_ == 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!events_.empty() || on_ || silentFor_ < static_cast<std::int64_t>(kQuietSecondsBeforeRest * rate_)) return;
  }
  SDL_CloseAudioDevice(device_);  // waits for the sound thread to finish
  device_ = 0;
}

void SpeakerAudio::Fill(void* self, Uint8* stream, int bytes) {
  static_cast<SpeakerAudio*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                         bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SpeakerAudio::Fill(std::int16_t* samples, int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!events_.empty()) {
    std::int64_t due = events_.front().sample + offset_;
    bool idle = !on_ && silentFor_ >= static_cast<std::int64_t>(kIdleSecondsBeforeRealign * rate_);
    // A change whose moment this stream has already played is moved one
    // block ahead of now, and every later change with it: the gaps between
    // them survive, and the next changes arrive in time for their block.
    if (due < streamPosition_ || (idle && due > streamPosition_ + count))
      offset_ = streamPosition_ + count - events_.front().sample;
  }
  for (int i = 0; i < count; ++i) {
    std::int64_t now = streamPosition_ + i;
    while (!events_.empty() && events_.front().sample + offset_ <= now) {
      const Event& event = events_.front();
      // Above hearing the speaker is as good as silent; a wave past half the
      // sample rate would only alias into noise.
      on_ = event.on && event.frequency > 0.0 && event.frequency < rate_ / 2.0;
      if (on_) step_ = event.frequency / rate_;
      events_.pop_front();
    }
    if (on_) {
      samples[i] = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      phase_ += step_;
      phase_ -= std::floor(phase_);
      silentFor_ = 0;
    } else {
      samples[i] = 0;
      if (silentFor_ < std::numeric_limits<std::int32_t>::max()) ++silentFor_;
    }
  }
  streamPosition_ += count;
}

}  // namespace sdl_window
