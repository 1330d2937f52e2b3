/*
 * Decides whether a Host header names this server by looking for its host part in two lists. One
 * list is filled at construction and then only read, so it needs no lock; the other comes from the
 * finder and is replaced whole under the mutex. A host in neither makes Accepts ask for a fresh
 * reading and look once more, so a newly gained address can pass on its first request. The
 * comparison is of exact text, which is why names are folded to one form first.
 */
#include "front_ends/server/host_names.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>

namespace class_server {

namespace {

constexpr std::chrono::seconds kReadAgainAfter{1};

// Lower case, no trailing dot; an address written one way however it came.
std::string Folded(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (!name.empty() && name.back() == '.') name.pop_back();
  unsigned char address[16];
  char text[INET6_ADDRSTRLEN];
  // Parsing an address and printing it again makes its spellings equal: "0:0:0:0:0:0:0:1" becomes
  // "::1". A name fails both families and is returned as it stands.
  for (int family : {AF_INET, AF_INET6}) {
    if (::inet_pton(family, name.c_str(), address) == 1 && ::inet_ntop(family, address, text, sizeof text)) return text;
  }
  return name;
}

bool IsV6(const std::string& host) {
  unsigned char address[16];
  return ::inet_pton(AF_INET6, host.c_str(), address) == 1;
}

bool IsPort(const std::string& text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The host part of a Host header ("name", "name:port", "[v6]:port"), or
// empty when it is none of these.
std::string HostPart(const std::string& header) {
  // In "[::1]:8080" the bracket closes at 4, so the rest is ":8080" and the inside is the three
  // characters "::1".
  if (!header.empty() && header.front() == '[') {
    const std::size_t close = header.find(']');
    if (close == std::string::npos) return "";
    const std::string rest = header.substr(close + 1);
    if (!rest.empty() && (rest.front() != ':' || !IsPort(rest.substr(1)))) return "";
    const std::string inside = header.substr(1, close - 1);
    return IsV6(inside) ? inside : "";
  }
  const std::size_t colon = header.find(':');
  if (colon == std::string::npos) return header;
  // A second colon means an IPv6 address without brackets, where a port could not be told from the
  // last group.
  if (header.find(':', colon + 1) != std::string::npos || !IsPort(header.substr(colon + 1))) return "";
  return header.substr(0, colon);
}

std::vector<std::string> FoldedAll(const std::vector<std::string>& names) {
  std::vector<std::string> folded;
  for (const std::string& name : names) {
    if (!name.empty()) folded.push_back(Folded(name));
  }
  return folded;
}

void AddAddresses(std::vector<std::string>& found) {
  ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return;
  for (const ifaddrs* one = all; one; one = one->ifa_next) {
    // An interface without an address is listed with a null pointer.
    if (!one->ifa_addr) continue;
    char text[INET6_ADDRSTRLEN];
    const int family = one->ifa_addr->sa_family;
    const void* address = nullptr;
    if (family == AF_INET) address = &reinterpret_cast<const sockaddr_in*>(one->ifa_addr)->sin_addr;
    if (family == AF_INET6) address = &reinterpret_cast<const sockaddr_in6*>(one->ifa_addr)->sin6_addr;
    // Families other than the two above leave the address null and are passed over.
    if (address && ::inet_ntop(family, address, text, sizeof text)) found.push_back(text);
  }
  ::freeifaddrs(all);
}

}  // namespace

HostNames::HostNames(const std::string& listenHost, const std::vector<std::string>& given, Finder computer)
    : computer_(std::move(computer)) {
  fixed_ = {"localhost", "127.0.0.1", "::1"};
  // The wildcard addresses mean every interface and are not names to be asked for.
  if (listenHost != "0.0.0.0" && listenHost != "::" && !listenHost.empty()) fixed_.push_back(Folded(listenHost));
  for (const std::string& name : FoldedAll(given)) fixed_.push_back(name);
  // This reading does not set lastRead_, so the first unknown host causes another at once.
  if (computer_) found_ = FoldedAll(computer_());
}

bool HostNames::Known(const std::string& host) {
  if (std::find(fixed_.begin(), fixed_.end(), host) != fixed_.end()) return true;
  std::lock_guard<std::mutex> guard(mutex_);
  return std::find(found_.begin(), found_.end(), host) != found_.end();
}

// One reader at a time, outside the lock: a name lookup may take a while,
// and the requests of known names go on meanwhile.
void HostNames::ReadComputer() {
  const auto now = std::chrono::steady_clock::now();
  // A request that finds a reading under way does not wait for it; it is judged by the list as it
  // stands.
  if (!computer_ || reading_.exchange(true)) return;
  bool due = false;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // The zero time point means not read yet, and is tested by itself because a steady clock may
    // start near zero.
    due = lastRead_ == std::chrono::steady_clock::time_point{} || now - lastRead_ >= kReadAgainAfter;
    // Set before the lookup, so the interval runs from the start of a reading and not from its
    // end.
    if (due) lastRead_ = now;
  }
  if (due) {
    std::vector<std::string> found = FoldedAll(computer_());
    std::lock_guard<std::mutex> guard(mutex_);
    found_ = std::move(found);
  }
  reading_ = false;
}

bool HostNames::Accepts(const std::string& hostHeader) {
  const std::string host = Folded(HostPart(hostHeader));
  if (host.empty()) return false;
  if (Known(host)) return true;
  ReadComputer();
  return Known(host);
}

std::vector<std::string> ComputerNamesAndAddresses() {
  std::vector<std::string> found;
  char name[256] = {};
  // The last byte is held back and stays zero, since gethostname need not end a name it had to
  // cut.
  if (::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') {
    const std::string full = name;
    const std::string label = full.substr(0, full.find('.'));
    // "pc.school.lan" gives itself, "pc" and "pc.local"; a name without a dot is listed twice,
    // which does no harm to a search.
    found = {full, label, label + ".local"};
    addrinfo hints = {};
    hints.ai_flags = AI_CANONNAME;
    addrinfo* canonical = nullptr;
    // A failed lookup only leaves out the canonical name, which getaddrinfo puts in the first
    // entry alone.
    if (::getaddrinfo(name, nullptr, &hints, &canonical) == 0) {
      if (canonical->ai_canonname) found.push_back(canonical->ai_canonname);
      ::freeaddrinfo(canonical);
    }
  }
  AddAddresses(found);
  return found;
}

}  // namespace class_server
