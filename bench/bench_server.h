// The built class server on loopback over a fresh class folder in base
// (/tmp: on the disk; /dev/shm: without the disk's syncs), for benchmarks;
// stopped with SIGTERM when it goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/student_records.h"

class BenchServer {
 public:
  // The options that name the server's records, for a folder made for it
  // (by default: the class folder itself, and a teacher's passphrase).
  using Records = std::function<std::vector<std::string>(const std::filesystem::path& folder)>;
  // more: further options of its command line.
  explicit BenchServer(const char* base, std::vector<std::string> more = {}, const Records& records = nullptr);
  ~BenchServer();
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  const std::filesystem::path& Folder() const { return folder_; }
  // Its resident memory now, in KiB (0 when it cannot be read).
  long ResidentKiB() const;

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = -1;
};

// Pupil n of a benchmark's class: its own name, a few topics practised.
records::StudentRecord PupilNumber(int n);

// The value below which the fraction of values lie (0.99: the 99th percentile).
double Percentile(std::vector<double> values, double fraction);
