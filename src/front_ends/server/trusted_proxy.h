// The balancers whose word on a client's address is taken: a request that
// reaches the server through one of them carries the client's address in
// X-Forwarded-For, each hop appending the address it was reached from. Only
// the hops the server trusts appended honestly, so the client is the nearest
// address, read from the right, that is not one of them; from any other
// peer the header is the client's own say and changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace class_server {

// One range of addresses, "10.0.0.0/8", "2001:db8::/32"; a bare address is
// a range of one.
struct AddressRange {
  bool v6 = false;
  std::array<std::uint8_t, 16> network{};
  unsigned prefix = 0;
};

// False, with a one-line reason naming the text, for what is not a range: a
// bad address or prefix, host bits set past the prefix, or a prefix of 0.
bool ParseAddressRange(const std::string& text, AddressRange& range, std::string& error);

class TrustedProxies {
 public:
  TrustedProxies() = default;
  // Ranges already checked by ParseAddressRange; any that fail are left out.
  explicit TrustedProxies(const std::vector<std::string>& ranges);

  bool Any() const { return !ranges_.empty(); }
  // The peer's address as the transport gives it ("127.0.0.1", "::1").
  bool Trusts(const std::string& address) const;
  // The client's address for a request from a trusted peer, given every
  // X-Forwarded-For value in the order they came: the first address from the
  // right that is not trusted, in its standard spelling; the leftmost when all
  // are; the peer's own when the header is missing or an address before the
  // client's is not one.
  std::string ClientOf(const std::string& peer, const std::vector<std::string>& forwardedFor) const;

 private:
  bool Holds(const AddressRange& address) const;

  std::vector<AddressRange> ranges_;
};

}  // namespace class_server
