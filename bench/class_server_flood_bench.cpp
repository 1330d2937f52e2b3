// The class server against floods, on loopback: thirty pupils' saves (from
// their own addresses) while a thousand connections from fifty addresses
// trickle a head or wait; eight connections of 300,000 header fields each
// (the server's memory before and after); wrong passphrases from 200
// addresses for a while (how many were checked). Bounded: a few seconds each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_server.h"
#include "raw_connection.h"

namespace {

using Clock = std::chrono::steady_clock;
using server_test::LoopbackAddress;
using server_test::RawConnection;
using server_test::StatusOf;

constexpr int kPupils = 30;
constexpr int kSavesEach = 20;

std::string SaveRequest(int pupil, int k) {
  records::StudentRecord record = PupilNumber(pupil);
  record.topicTried[0][k % 4] = static_cast<std::int16_t>(10 + k);
  return std::string("PUT /api/pupils/") + record.lastName + "/" + record.firstName +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Calcuvane-Topics: " + std::to_string(k % 4) +
         "\r\nContent-Length: 160\r\n\r\n" + std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Each pupil saves in turn, a save every 400 ms on a new connection, for
// some 8 s (the attackers' connections held meanwhile); the milliseconds of
// each save answered, connecting included.
std::vector<double> PupilsSave(int port) {
  std::vector<std::vector<double>> times(kPupils);
  std::vector<std::thread> pupils;
  for (int p = 0; p < kPupils; ++p) {
    pupils.emplace_back([&, p] {
      for (int k = 0; k < kSavesEach; ++k) {
        const auto start = Clock::now();
        RawConnection connection(port, LoopbackAddress(1, p + 1).c_str());
        connection.Send(SaveRequest(p, k));
        if (StatusOf(connection.Answer(std::chrono::seconds(30))) == 204)
          times[p].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
      }
    });
  }
  for (std::thread& pupil : pupils) pupil.join();
  std::vector<double> all;
  for (const auto& one : times) all.insert(all.end(), one.begin(), one.end());
  return all;
}

void SavesWhileAThousandConnectionsHold(benchmark::State& state, bool trickle) {
  rlimit files;
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  BenchServer server("/tmp");
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  std::vector<double> all;
  for (auto _ : state) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int a = 2; a <= 51; ++a) {
      for (int c = 0; c < 20; ++c) {
        held.push_back(std::make_unique<RawConnection>(server.Port(), LoopbackAddress(0, a).c_str()));
        if (trickle) held.back()->Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
      }
    }
    std::atomic<bool> saving{true};
    std::thread trickler([&] {
      while (trickle && saving) {
        for (auto& one : held) one->Send("a");
        for (int i = 0; i < 30 && saving; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    all = PupilsSave(server.Port());
    saving = false;
    trickler.join();
  }
  if (all.size() != static_cast<std::size_t>(kPupils * kSavesEach)) state.SkipWithError("a save was not answered");
  state.counters["answered"] = static_cast<double>(all.size());
  state.counters["median_ms"] = Percentile(all, 0.5);
  state.counters["p99_ms"] = Percentile(all, 0.99);
  state.counters["max_ms"] = Percentile(all, 1.0);
}
BENCHMARK_CAPTURE(SavesWhileAThousandConnectionsHold, trickling, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SavesWhileAThousandConnectionsHold, idle, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void HeaderFlood(benchmark::State& state) {
  BenchServer server("/tmp");
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  std::string head = "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (int i = 0; i < 300000; ++i) head += "X-Field: a\r\n";
  head += "\r\n";
  const long before = server.ResidentKiB();
  int refused = 0;
  for (auto _ : state) {
    std::vector<std::thread> floods;
    std::atomic<int> answered431{0};
    for (int c = 0; c < 8; ++c) {
      floods.emplace_back([&, c] {
        RawConnection flood(server.Port(), LoopbackAddress(4, c + 1).c_str());
        flood.Send(head);  // the server stops reading at its bound; the rest may not go
        if (StatusOf(flood.Answer(std::chrono::seconds(10))) == 431) ++answered431;
      });
    }
    for (std::thread& flood : floods) flood.join();
    refused = answered431;
  }
  state.counters["answered_431"] = refused;
  state.counters["rss_before_kib"] = static_cast<double>(before);
  state.counters["rss_after_kib"] = static_cast<double>(server.ResidentKiB());
}
BENCHMARK(HeaderFlood)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Guesses from 200 addresses, as fast as they are answered, for 5 s.
void PassphraseGuessesFromTwoHundredAddresses(benchmark::State& state) {
  BenchServer server("/tmp");
  if (server.Port() <= 0) return state.SkipWithError("the server did not start");
  constexpr auto kFor = std::chrono::seconds(5);
  std::atomic<int> checked{0}, turnedAway{0};
  for (auto _ : state) {
    std::vector<std::thread> guessers;
    const auto until = Clock::now() + kFor;
    for (int g = 0; g < 200; ++g) {
      guessers.emplace_back([&, g] {
        while (Clock::now() < until) {
          RawConnection guess(server.Port(), LoopbackAddress(5 + g / 200, 1 + g % 200).c_str());
          guess.Send("GET /class HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic dGVhY2hlcjp3cm9uZw==\r\n\r\n");
          const int status = StatusOf(guess.Answer(std::chrono::seconds(5)));
          (status == 401 ? checked : turnedAway) += 1;
        }
      });
    }
    for (std::thread& guesser : guessers) guesser.join();
  }
  state.counters["checked_per_minute"] = checked.load() * 60.0 / 5;
  state.counters["turned_away"] = static_cast<double>(turnedAway.load());
}
BENCHMARK(PassphraseGuessesFromTwoHundredAddresses)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
