// The names the class server answers to. A request names the server it is
// for in its Host header; a web page elsewhere that points its own name at
// this computer's address (DNS rebinding) sends its own name there, and is
// refused, so that it cannot read pupils' records through a pupil's browser.
#pragma once

#include <string>
#include <vector>

namespace class_server {

class HostNames {
 public:
  HostNames() = default;
  // The --listen host (unless all addresses), localhost, and this
  // computer's own names; any IP address literal is accepted too.
  HostNames(const std::string& listenHost, const std::vector<std::string>& computerNames);

  // The Host header's value, with or without a port.
  bool Accepts(const std::string& hostHeader) const;

 private:
  std::vector<std::string> names_;  // lower case, no trailing dot
};

// This computer's name as gethostname gives it, its first label and the
// same with ".local" (as the classroom's computers find it by multicast DNS).
std::vector<std::string> ComputerNames();

}  // namespace class_server
