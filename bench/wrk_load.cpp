/*
 * Starts one wrk process for each port, all running side by side, then waits for them in turn and
 * reads the figures each left in its own file. RunLoad drives this through StartWrk and ReadLoad,
 * and Merged adds up the counts and rates but pools the latency quantiles by weight. If one
 * process fails or its file is incomplete, the whole load counts as not run and only the reason is
 * returned.
 */
#include "wrk_load.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

extern char** environ;

namespace district_bench {

namespace {

// What one wrk wrote at its end.
struct OneLoad {
  long requests = 0, status = 0, unconnected = 0, broken = 0, timedOut = 0;
  double seconds = 0;
  std::vector<double> quantilesUs;
};

bool ReadLoad(const std::string& path, OneLoad& load) {
  std::ifstream in(path);
  double durationUs = 0;
  if (!(in >> load.requests >> load.status >> load.unconnected >> load.broken >> load.timedOut >> durationUs))
    return false;
  load.seconds = durationUs / 1e6;
  for (double value; in >> value;) load.quantilesUs.push_back(value);
  // Exactly 1000 quantiles are required, which refuses a file cut short and fixes the weight
  // Merged gives each; a positive duration keeps its division finite.
  return load.quantilesUs.size() == 1000 && load.seconds > 0;
}

pid_t StartWrk(const LoadRun& run, int port, int connections, int index, const std::string& out) {
  // One thread for every 8 connections, held between 1 and 4: 48 connections give 4 threads, 16
  // give 2, 5 give 1.
  const int threads = std::max(1, std::min(connections / 8, 4));
  std::vector<std::string> args = {"wrk",
                                   "-t" + std::to_string(threads),
                                   "-c" + std::to_string(connections),
                                   "-d" + std::to_string(run.seconds) + "s",
                                   "--timeout",
                                   "10s",
                                   "-s",
                                   CALCUVANE_LOAD_SCRIPT,
                                   "http://127.0.0.1:" + std::to_string(port) + "/",
                                   "--",
                                   run.savesFile,
                                   std::to_string(index),
                                   std::to_string(connections / threads)};
  std::vector<std::string> env = {"CALCUVANE_WRK_OUT=" + out, "CALCUVANE_PAUSE_MS=" + std::to_string(run.pauseMs)};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  // These arrays point into the strings of args and env, so neither vector may change from here
  // until the spawn has returned.
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string said = out + ".said";
  posix_spawn_file_actions_addopen(&actions, 1, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Error output joins standard output in the .said file; this must follow the open, which puts
  // that file on descriptor 1.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  // A failed spawn leaves pid unspecified, so it is set back to -1, which RunLoad takes as not
  // started.
  if (posix_spawnp(&pid, "wrk", &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The quantiles of every run as samples, each weighing its run's share.
LoadFigures Merged(const std::vector<OneLoad>& loads) {
  LoadFigures figures;
  std::vector<std::pair<double, double>> weighed;  // value, weight
  double total = 0;
  for (const OneLoad& load : loads) {
    const long answered = load.requests - load.status;
    figures.saves += answered;
    figures.refused += load.status;
    figures.unconnected += load.unconnected;
    figures.broken += load.broken;
    figures.timedOut += load.timedOut;
    figures.savesPerSecond += static_cast<double>(answered) / load.seconds;
    // A run of 20000 requests gives each of its 1000 samples a weight of 20, one of 5000 a weight
    // of 5, so the weights add up to total.
    for (double value : load.quantilesUs) weighed.emplace_back(value, load.requests / 1000.0);
    total += static_cast<double>(load.requests);
  }
  std::sort(weighed.begin(), weighed.end());
  double seen = 0;
  for (const auto& [value, weight] : weighed) {
    seen += weight;
    // A median of 0 means not yet found, so the first value to reach half the weight stays;
    // microseconds become milliseconds.
    if (figures.medianMs == 0 && seen >= total * 0.5) figures.medianMs = value / 1000;
    if (seen >= total * 0.99) {
      figures.p99Ms = value / 1000;
      break;
    }
  }
  figures.ran = true;
  return figures;
}

}  // namespace

bool HaveWrk() { return std::system("command -v wrk >/dev/null 2>&1") == 0; }

LoadFigures RunLoad(const LoadRun& run) {
  LoadFigures failed;
  if (run.ports.empty()) {
    failed.why = "no server";
    return failed;
  }
  std::vector<pid_t> pids;
  std::vector<std::string> outs;
  // Whole division, so a remainder is not handed out: 50 connections over 4 servers start 12 each.
  const int each = run.connections / static_cast<int>(run.ports.size());
  for (std::size_t s = 0; s < run.ports.size(); ++s) {
    outs.push_back(run.savesFile + ".wrk" + std::to_string(s));
    pids.push_back(StartWrk(run, run.ports[s], each, static_cast<int>(s), outs.back()));
  }
  std::vector<OneLoad> loads(pids.size());
  bool whole = true;
  for (std::size_t s = 0; s < pids.size(); ++s) {
    int status = -1;
    // The wait comes before the check of whole, so started processes are still reaped after an
    // earlier one has failed.
    if (pids[s] > 0) ::waitpid(pids[s], &status, 0);
    whole = whole && pids[s] > 0 && status == 0 && ReadLoad(outs[s], loads[s]);
  }
  if (!whole) {
    failed.why = "wrk did not run to its end (see " + outs.front() + ".said)";
    return failed;
  }
  return Merged(loads);
}

}  // namespace district_bench
