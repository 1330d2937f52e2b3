/*
 * Checks the class passphrase sent by HTTP Basic and signs the cookie that marks a browser as
 * signed in before. Check asks the cheap questions first: is there a passphrase, must the address
 * wait, is there a header, has the name a check left. Only then are the digests compared. The
 * caller tests the cookie before Check and sends a new one after Allowed. The signing key is
 * random and held only in memory, so a restart ends every cookie but not the passphrase.
 */
#include "front_ends/server/teacher_access.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace class_server {

namespace {

constexpr int kNameBurst = 5;
constexpr int kNameInterval = 2;  // units (seconds) a check for the name
constexpr std::size_t kCookieKeyBytes = 32;
constexpr long long kCookieSeconds = 90LL * 24 * 3600;  // a term
constexpr char kBasic[] = "Basic ";

using Digest = std::vector<unsigned char>;

Digest Sha256(const std::string& text) {
  Digest digest(SHA256_DIGEST_LENGTH);
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return digest;
}

// HMAC-SHA256 of the text, in hexadecimal.
std::string Signature(const std::vector<unsigned char>& key, const std::string& text) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // An empty key gives an empty signature. IsSignedInCookie refuses every cookie in that state, so
  // an unsigned one is not accepted.
  if (key.empty() || !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
                           reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &size))
    return {};
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += kHex[mac[i] >> 4];
    hex += kHex[mac[i] & 15];
  }
  return hex;
}

}  // namespace

std::string DecodeBasic(const std::string& authorization) {
  if (authorization.size() <= sizeof kBasic - 1 || authorization.compare(0, sizeof kBasic - 1, kBasic) != 0) return {};
  std::string encoded = authorization.substr(sizeof kBasic - 1);
  while (!encoded.empty() && encoded.back() == ' ') encoded.pop_back();
  // Base64 comes in groups of four characters, and the upper limit bounds the work a header can
  // cause.
  if (encoded.empty() || encoded.size() % 4 != 0 || encoded.size() > 4096) return {};
  std::vector<unsigned char> decoded(encoded.size() / 4 * 3 + 1);
  const int length = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(encoded.data()),
                                     static_cast<int>(encoded.size()));
  if (length < 0) return {};
  // "YTo=" decodes to a length of 3; its one '=' takes that down to 2, the bytes of "a:".
  std::size_t size = static_cast<std::size_t>(length);
  // The block decoder counts the padding as bytes.
  for (std::size_t pad = encoded.size(); pad > 0 && encoded[pad - 1] == '=' && size > 0; --pad) --size;
  return std::string(reinterpret_cast<const char*>(decoded.data()), size);
}

TeacherAccess::TeacherAccess(std::optional<std::string> passphrase, std::chrono::milliseconds unit, Clock clock)
    : passphrase_(std::move(passphrase)),
      unit_(unit),
      clock_(std::move(clock)),
      byAddress_(unit),
      byName_(kNameBurst, kNameInterval * unit),
      cookieKey_(kCookieKeyBytes) {
  // Without random bytes the key is emptied, which turns the cookies off. Signing in by passphrase
  // goes on, with the name's wait applying to everyone.
  if (RAND_bytes(cookieKey_.data(), static_cast<int>(cookieKey_.size())) != 1) cookieKey_.clear();
}

// Digests of equal length, compared without an early end: how long it takes
// says nothing of how much of the guess was right.
bool TeacherAccess::Matches(const std::string& authorization) const {
  // A malformed header decodes to an empty string, which fails here like a wrong passphrase.
  // passphrase_ must be set, which Check makes sure of by returning Off first.
  const Digest given = Sha256(DecodeBasic(authorization));
  const Digest expected = Sha256("teacher:" + *passphrase_);
  return CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

TeacherAccess::Verdict TeacherAccess::Check(const std::string& address, const std::string* authorization,
                                            int* waitSeconds, bool signedInBefore) {
  if (!passphrase_) return Verdict::Off;
  const auto now = clock_();
  // Asked before the header is looked at, so during the wait even the right passphrase is not
  // tried.
  if (const int units = byAddress_.WaitLeft(address, now)) {
    *waitSeconds = units;
    return Verdict::Wait;
  }
  if (!authorization) return Verdict::Challenge;
  long waitMs = 0;
  // The check is paid for before the comparison, from one bucket that all addresses share. The
  // wait is rounded up to whole units: 1500 ms with a unit of 1000 ms gives 2.
  if (!signedInBefore && !byName_.Take("teacher", now, &waitMs)) {
    *waitSeconds = static_cast<int>((waitMs + unit_.count() - 1) / unit_.count());
    return Verdict::Wait;
  }
  if (Matches(*authorization)) {
    // Returned only if it was taken above, so right sign-ins do not use up the name's checks while
    // wrong ones do.
    if (!signedInBefore) byName_.GiveBack("teacher");
    byAddress_.Succeeded(address);
    return Verdict::Allowed;
  }
  *waitSeconds = byAddress_.Failed(address, now);
  return Verdict::Denied;
}

std::string TeacherAccess::SignedInCookie() const {
  const long long until = static_cast<long long>(std::time(nullptr)) + kCookieSeconds;
  const std::string stamp = std::to_string(until);
  return stamp + "." + Signature(cookieKey_, stamp);
}

bool TeacherAccess::IsSignedInCookie(const std::string& value) const {
  const std::size_t dot = value.find('.');
  // The stamp is a decimal time of at most 19 digits, so a dot further on cannot belong to a
  // cookie made here. A missing cookie has no dot and ends here too.
  if (cookieKey_.empty() || dot == std::string::npos || dot == 0 || dot > 20) return false;
  const std::string stamp = value.substr(0, dot), given = value.substr(dot + 1);
  const std::string expected = Signature(cookieKey_, stamp);
  // The lengths must agree first, because the comparison reads given.size() bytes from both.
  if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0) return false;
  // Read only once the signature has matched, so the stamp is a number that SignedInCookie wrote.
  return std::strtoll(stamp.c_str(), nullptr, 10) > static_cast<long long>(std::time(nullptr));
}

}  // namespace class_server
