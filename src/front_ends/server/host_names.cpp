/*
 * Decides whether a Host header names this server. The constructor folds the known names to one
 * spelling; Accepts takes the host out of the header, folds it the same way, and then tests it as
 * an address or looks it up in the list. A malformed header becomes an empty host, which is
 * refused.
 */
#include "front_ends/server/host_names.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>

namespace class_server {

namespace {

// Changes only A to Z, whatever the locale, and drops one final dot: "LocalHost." becomes
// "localhost".
std::string Folded(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

bool IsAddress(const std::string& host, int family) {
  unsigned char address[16];
  return ::inet_pton(family, host.c_str(), address) == 1;
}

bool IsPort(const std::string& text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The host part of a Host header ("name", "name:port", "[v6]:port"), or
// empty when it is none of these.
std::string HostPart(const std::string& header, bool& bracketed) {
  bracketed = !header.empty() && header.front() == '[';
  if (bracketed) {
    const std::size_t close = header.find(']');
    if (close == std::string::npos) return "";
    const std::string rest = header.substr(close + 1);
    if (!rest.empty() && (rest.front() != ':' || !IsPort(rest.substr(1)))) return "";
    // For "[::1]:8080" the bracket closes at 4, the rest is ":8080", and the three characters from
    // 1 give "::1".
    return header.substr(1, close - 1);
  }
  const std::size_t colon = header.find(':');
  if (colon == std::string::npos) return header;
  // A second colon means an IPv6 address without brackets, where the port could not be told apart.
  if (header.find(':', colon + 1) != std::string::npos || !IsPort(header.substr(colon + 1))) return "";
  return header.substr(0, colon);
}

}  // namespace

HostNames::HostNames(const std::string& listenHost, const std::vector<std::string>& computerNames) {
  names_ = {"localhost"};
  if (listenHost != "0.0.0.0" && listenHost != "::" && !listenHost.empty()) names_.push_back(Folded(listenHost));
  for (const std::string& name : computerNames) {
    if (!name.empty()) names_.push_back(Folded(name));
  }
}

bool HostNames::Accepts(const std::string& hostHeader) const {
  bool bracketed = false;
  const std::string host = Folded(HostPart(hostHeader, bracketed));
  if (host.empty()) return false;
  if (bracketed) return IsAddress(host, AF_INET6);
  // Address literals pass without being listed, because a rebinding page sends its own name, not
  // an address.
  if (IsAddress(host, AF_INET)) return true;
  return std::find(names_.begin(), names_.end(), host) != names_.end();
}

std::vector<std::string> ComputerNames() {
  char name[256] = {};
  // The last byte stays zero even if the name is cut short. "pc7.school.lan" gives itself, "pc7"
  // and "pc7.local".
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return {};
  const std::string full = name;
  const std::string label = full.substr(0, full.find('.'));
  return {full, label, label + ".local"};
}

}  // namespace class_server
