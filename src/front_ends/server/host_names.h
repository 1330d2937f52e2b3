// The names the class server answers to. A request names the server it is
// for in its Host header; a web page elsewhere that points its own name at
// this computer's address (DNS rebinding) sends its own name there, and is
// refused, so that it cannot read pupils' records through a pupil's browser.
//
// The names are localhost, the --listen host, each --name, and this
// computer's own names and addresses as the finder gives them; these are
// read again (at most once a second) when an unknown Host arrives, as a
// computer's addresses change.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace class_server {

class HostNames {
 public:
  using Finder = std::function<std::vector<std::string>()>;

  HostNames() = default;
  HostNames(const std::string& listenHost, const std::vector<std::string>& given, Finder computer);

  // The Host header's value, with or without a port.
  bool Accepts(const std::string& hostHeader);

 private:
  bool Known(const std::string& host);
  void ReadComputer();

  std::vector<std::string> fixed_;  // lower case, no trailing dot; addresses as inet_ntop writes them
  Finder computer_;
  std::mutex mutex_;
  std::vector<std::string> found_;
  std::atomic<bool> reading_{false};
  std::chrono::steady_clock::time_point lastRead_{};
};

// This computer's names (as gethostname gives it, its first label, the same
// with ".local" as the classroom finds it by multicast DNS, its canonical
// name) and its network addresses.
std::vector<std::string> ComputerNamesAndAddresses();

}  // namespace class_server
