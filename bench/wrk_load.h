// Pupils' saves driven by Debian's wrk with district_load.lua, one wrk per
// server (a balancer's share each), the figures of all of them merged:
// wrk holds thousands of connections from one process, so the load is not
// the bottleneck.
#pragma once

#include <string>
#include <vector>

namespace district_bench {

struct LoadRun {
  std::vector<int> ports;  // the servers on 127.0.0.1, the connections shared among them
  int connections = 48;    // in all
  int seconds = 8;
  int pauseMs = 0;        // each connection's mean wait before a save; 0: none
  std::string savesFile;  // the requests, as district_load.lua reads them
};

struct LoadFigures {
  bool ran = false;
  std::string why;                                 // when it did not
  long saves = 0;                                  // answered 2xx
  long refused = 0;                                // answered 4xx or 5xx
  long unconnected = 0, broken = 0, timedOut = 0;  // wrk's socket errors
  double savesPerSecond = 0;
  double medianMs = 0, p99Ms = 0;
};

LoadFigures RunLoad(const LoadRun& run);

// Whether wrk is on this computer.
bool HaveWrk();

}  // namespace district_bench
