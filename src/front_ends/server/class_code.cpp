/*
 * Compares the code a request gives with the class's and makes an address wait after wrong ones.
 * Check lets requests through when no code is set and otherwise hands over to CheckCode, which
 * asks the counts of wrong codes before it compares.
 */
#include "front_ends/server/class_code.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace class_server {

namespace {

// Digests of equal length, compared without an early end.
bool SameText(const std::string& a, const std::string& b) {
  unsigned char one[SHA256_DIGEST_LENGTH], other[SHA256_DIGEST_LENGTH];
  // CRYPTO_memcmp needs equal lengths, which the digests have whatever the codes' lengths.
  SHA256(reinterpret_cast<const unsigned char*>(a.data()), a.size(), one);
  SHA256(reinterpret_cast<const unsigned char*>(b.data()), b.size(), other);
  return CRYPTO_memcmp(one, other, sizeof one) == 0;
}

}  // namespace

ClassCode::ClassCode(std::optional<std::string> code, std::chrono::milliseconds unit, Clock clock)
    : ClassCode(std::move(code), std::make_unique<GuessThrottle>(unit), std::move(clock)) {}

ClassCode::ClassCode(std::optional<std::string> code, std::unique_ptr<GuessCounts> counts, Clock clock)
    : code_(std::move(code)), clock_(std::move(clock)), byAddress_(std::move(counts)) {}

ClassCode::Verdict ClassCode::Check(const std::string& address, const std::string* given, int* waitSeconds) {
  if (!code_) return Verdict::Allowed;
  return CheckCode(*code_, address, given, waitSeconds);
}

ClassCode::Verdict ClassCode::CheckCode(const std::string& code, const std::string& address, const std::string* given,
                                        int* waitSeconds) {
  // Returns before the counts are touched, leaving *waitSeconds as it was.
  if (!given || given->empty()) return Verdict::Missing;
  const auto now = clock_();
  // While an address waits, even the right code is answered Wait, and no new failure is counted.
  if (const int units = byAddress_->WaitLeft(address, now)) {
    *waitSeconds = units;
    return Verdict::Wait;
  }
  if (SameText(*given, code)) {
    byAddress_->Succeeded(address);
    return Verdict::Allowed;
  }
  *waitSeconds = byAddress_->Failed(address, now);
  return Verdict::Wrong;
}

}  // namespace class_server
