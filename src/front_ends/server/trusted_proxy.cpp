/*
 * Reads addresses and ranges into one fixed byte form and uses it to find the client behind the
 * trusted hops of X-Forwarded-For. ParseAddress gives peers, header entries and range starts the
 * same shape, so Holds need only compare the family and the leading bits. The constructor fills
 * the ranges, and the queries afterwards only read them. ClientOf falls back to the peer's address
 * wherever the header cannot be used.
 */
#include "front_ends/server/trusted_proxy.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>

namespace class_server {

namespace {

constexpr std::uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

// An address in either family; an IPv4 address written as IPv6
// ("::ffff:10.1.2.3") is the IPv4 address, as the transport counts peers.
bool ParseAddress(const std::string& text, AddressRange& address) {
  // Clears all 16 bytes: an IPv4 address fills only the first four, and the check for host bits
  // compares the whole array.
  address = AddressRange();
  if (::inet_pton(AF_INET, text.c_str(), address.network.data()) == 1) {
    address.prefix = 32;
    return true;
  }
  if (::inet_pton(AF_INET6, text.c_str(), address.network.data()) != 1) return false;
  address.v6 = true;
  address.prefix = 128;
  if (std::memcmp(address.network.data(), kMappedPrefix, sizeof kMappedPrefix) == 0) {
    std::memmove(address.network.data(), address.network.data() + 12, 4);
    std::memset(address.network.data() + 4, 0, 12);
    address.v6 = false;
    address.prefix = 32;
  }
  return true;
}

std::string Spelled(const AddressRange& address) {
  char text[INET6_ADDRSTRLEN];
  if (!::inet_ntop(address.v6 ? AF_INET6 : AF_INET, address.network.data(), text, sizeof text)) return "";
  return text;
}

// Whether the first `bits` bits of a and b agree.
bool SamePrefix(const std::array<std::uint8_t, 16>& a, const std::array<std::uint8_t, 16>& b, unsigned bits) {
  // For 12 bits, one whole byte is compared and then the next under mask 0xf0. For 128 bits the
  // early return keeps a[16], past the end, from being read.
  const unsigned whole = bits / 8, rest = bits % 8;
  if (std::memcmp(a.data(), b.data(), whole) != 0) return false;
  if (rest == 0) return true;
  const auto mask = static_cast<std::uint8_t>(0xff << (8 - rest));
  return (a[whole] & mask) == (b[whole] & mask);
}

std::string Trimmed(const std::string& text, std::size_t from, std::size_t to) {
  while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
  while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
  return text.substr(from, to - from);
}

// The header's addresses, every value's in turn, left to right.
std::vector<std::string> Entries(const std::vector<std::string>& values) {
  std::vector<std::string> entries;
  for (const std::string& value : values) {
    std::size_t start = 0;
    for (std::size_t comma = value.find(',');; comma = value.find(',', start)) {
      const std::size_t end = comma == std::string::npos ? value.size() : comma;
      // An empty entry is kept, as in "a,,b", so that ClientOf meets it as something that is not
      // an address.
      entries.push_back(Trimmed(value, start, end));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return entries;
}

}  // namespace

bool ParseAddressRange(const std::string& text, AddressRange& range, std::string& error) {
  const std::size_t slash = text.find('/');
  const std::string address = text.substr(0, slash);
  // Set before the checks, so that each plain return below already has its reason; the two more
  // exact reasons replace it and success clears it.
  error = "--trusted-proxy " + text + " is not an address or a range of them (ADDRESS[/BITS])";
  if (!ParseAddress(address, range)) return false;
  // A mapped address comes back as IPv4 though its text has a colon. It is refused even without
  // bits, as a length counted over 128 bits would not fit the 32 kept here.
  if (range.v6 != (address.find(':') != std::string::npos)) return false;  // "::ffff:a.b.c.d/N"
  if (slash != std::string::npos) {
    const std::string bits = text.substr(slash + 1);
    // Three digits at most keep atoi from overflowing; 999 still fails the test against 32 or 128.
    if (bits.empty() || bits.size() > 3 || bits.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned prefix = static_cast<unsigned>(std::atoi(bits.c_str()));
    if (prefix > range.prefix) return false;
    range.prefix = prefix;
  }
  if (range.prefix == 0) {
    error = "--trusted-proxy " + text + " would trust every address: name the balancers' own";
    return false;
  }
  AddressRange masked = AddressRange();
  masked.network = range.network;
  for (unsigned bit = range.prefix; bit < 128; ++bit) masked.network[bit / 8] &= ~(0x80u >> (bit % 8));
  if (masked.network != range.network) {
    error = "--trusted-proxy " + text + " has bits set past its prefix: the range starts at " + Spelled(masked) + "/" +
            std::to_string(range.prefix);
    return false;
  }
  error.clear();
  return true;
}

TrustedProxies::TrustedProxies(const std::vector<std::string>& ranges) {
  std::string ignored;
  for (const std::string& text : ranges) {
    AddressRange range;
    if (ParseAddressRange(text, range, ignored)) ranges_.push_back(range);
  }
}

bool TrustedProxies::Holds(const AddressRange& address) const {
  for (const AddressRange& range : ranges_) {
    if (range.v6 == address.v6 && SamePrefix(range.network, address.network, range.prefix)) return true;
  }
  return false;
}

bool TrustedProxies::Trusts(const std::string& address) const {
  AddressRange parsed;
  return ParseAddress(address, parsed) && Holds(parsed);
}

std::string TrustedProxies::ClientOf(const std::string& peer, const std::vector<std::string>& forwardedFor) const {
  if (forwardedFor.empty() || !Trusts(peer)) return peer;
  const std::vector<std::string> entries = Entries(forwardedFor);
  std::string client = peer;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    AddressRange address;
    if (!ParseAddress(*entry, address)) return peer;
    client = Spelled(address);
    if (!Holds(address)) break;
  }
  return client;
}

}  // namespace class_server
