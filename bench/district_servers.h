// The class servers a district bench measures, all over one store, as a
// balancer reaches them: the store's school and classes made with
// calcuvane-school, each server trusting 127.0.0.1 as its proxy, and the
// pupils' saves written out for the load script, each with its pupil's own
// X-Forwarded-For.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_server.h"

namespace district_bench {

// Where the servers keep the school: a school folder, or a district's
// database (the same measure, with the store as its parameter).
struct Store {
  std::string label;                    // as the figures name it
  std::string url;                      // calcuvane-school --store URL
  std::string schoolName;               // the school within a district; empty for a folder
  std::vector<std::string> serverArgs;  // how calcuvane-server is given the store
  std::string prefix;                   // the school's routes under it ("/schools/NAME")
};

Store FolderStore(const std::filesystem::path& schoolDir);
Store DatabaseStore(const std::string& url, const std::string& schoolName);

// Whether calcuvane-server takes a database's URL (--store).
bool ServerTakesStore();

// Makes the school (in a database) and its classes; their codes, or empty
// with *why filled in.
std::vector<std::string> MakeClasses(const Store& store, int classes, std::string* why);

// The saves of `pupils` pupils spread over the classes, as district_load.lua reads them.
bool WriteSaves(const Store& store, const std::vector<std::string>& codes, int pupils, const std::string& path);

class Servers {
 public:
  Servers(const Store& store, int count);
  bool Ok() const;
  std::vector<int> Ports() const;

 private:
  std::vector<std::unique_ptr<BenchServer>> servers_;
};

}  // namespace district_bench
