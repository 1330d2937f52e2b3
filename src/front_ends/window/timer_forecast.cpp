#include "front_ends/window/timer_forecast.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/machine.h"
#include "platform/machine_control.h"

namespace sdl_window {

namespace {

// A twin that has not answered by then is given up (and the window wakes
// every tick, as if there were no forecast).
constexpr auto kPatience = std::chrono::milliseconds(1000);

// What a person could notice of the machine, and what would change how it
// goes on: the screen, the speaker, the interrupt vectors.
struct Sight {
  std::uint8_t mode = 0;
  std::array<std::uint8_t, platform::kVideoBytes> page{};
  std::array<char, platform::kTextColumns * platform::kTextRows> text{};
  bool speakerOn = false;
  double frequency = 0.0;
  platform::InterruptHandler timer = nullptr;
  platform::InterruptHandler keyboard = nullptr;

  void Take() {
    mode = platform::VideoMode();
    std::memcpy(page.data(), platform::VideoMemory(), page.size());
    std::memcpy(text.data(), platform::TextScreen(), text.size());
    speakerOn = platform::SpeakerOn();
    frequency = speakerOn ? platform::SpeakerFrequency() : 0.0;
    timer = platform::GetVector(8);
    keyboard = platform::GetVector(9);
  }

  bool StillSo() const {
    return mode == platform::VideoMode() && std::memcmp(page.data(), platform::VideoMemory(), page.size()) == 0 &&
           std::memcmp(text.data(), platform::TextScreen(), text.size()) == 0 && speakerOn == platform::SpeakerOn() &&
           frequency == (speakerOn ? platform::SpeakerFrequency() : 0.0) && timer == platform::GetVector(8) &&
           keyboard == platform::GetVector(9);
  }
};

bool WriteAll(int fd, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const char*>(data);
  while (bytes > 0) {
    ssize_t put = write(fd, p, bytes);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    bytes -= static_cast<std::size_t>(put);
  }
  return true;
}

// The twin's whole life: run the clock on, send the ticks that changed
// something and then the last tick run, and end without running anything
// of the window's (no exit handlers, no destructors).
[[noreturn]] void LiveAsTwin(int out, const ForecastRequest& request) {
  if (request.quieten != nullptr) request.quieten(request.context);
  int status = 1;
  try {
    TimerForecast forecast = RunClockAhead(request.ticks, request.changes);
    forecast.changes.push_back(forecast.lastTick);
    if (WriteAll(out, forecast.changes.data(), forecast.changes.size() * sizeof(std::int64_t))) status = 0;
  } catch (...) {}
  _exit(status);
}

// Everything the twin sends until it closes its end, within the patience.
std::vector<std::int64_t> Answer(int in) {
  std::vector<std::int64_t> values;
  std::vector<char> bytes;
  auto until = std::chrono::steady_clock::now() + kPatience;
  char buffer[4096];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd ready{in, POLLIN, 0};
    int got = poll(&ready, 1, static_cast<int>(left.count()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {};
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (bytes.empty() || bytes.size() % sizeof(std::int64_t) != 0) return {};
  values.resize(bytes.size() / sizeof(std::int64_t));
  std::memcpy(values.data(), bytes.data(), bytes.size());
  return values;
}

void Reap(pid_t twin, bool answered) {
  if (!answered) kill(twin, SIGKILL);
  while (waitpid(twin, nullptr, 0) < 0 && errno == EINTR) {}
}

}  // namespace

std::int64_t TimerForecast::NextChangeAfter(std::int64_t tick) const {
  for (std::int64_t change : changes) {
    if (change > tick) return change;
  }
  return lastTick;
}

TimerForecast RunClockAhead(std::int64_t ticks, std::size_t changes) {
  TimerForecast forecast;
  const auto now = static_cast<std::int64_t>(std::floor(platform::TicksSincePowerOn()));
  Sight sight;
  sight.Take();
  forecast.lastTick = now;
  for (std::int64_t tick = now + 1; tick <= now + ticks && forecast.changes.size() < changes; ++tick) {
    platform::AdvanceClock(static_cast<double>(tick));
    forecast.lastTick = tick;
    if (sight.StillSo()) continue;
    forecast.changes.push_back(tick);
    sight.Take();
  }
  return forecast;
}

TimerForecast ForecastTimer(const ForecastRequest& request) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  pid_t twin = fork();
  if (twin == 0) {
    close(pipeFds[0]);
    LiveAsTwin(pipeFds[1], request);
  }
  close(pipeFds[1]);
  if (twin < 0) {
    close(pipeFds[0]);
    return {};
  }
  std::vector<std::int64_t> values = Answer(pipeFds[0]);
  close(pipeFds[0]);
  Reap(twin, !values.empty());
  if (values.empty()) return {};
  TimerForecast forecast;
  forecast.lastTick = values.back();
  values.pop_back();
  forecast.changes = std::move(values);
  return forecast;
}

}  // namespace sdl_window
