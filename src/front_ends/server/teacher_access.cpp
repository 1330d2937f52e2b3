/*
 * Decides whether a request may see the teacher's pages, and slows down repeated wrong passphrases
 * from one address. Check takes the cases in a fixed order: no passphrase set, address still
 * waiting, no credentials, then the comparison. A failure lengthens that address's wait and a
 * success clears it. The failure map is shared by the server's threads and is touched under the
 * mutex.
 */
#include "front_ends/server/teacher_access.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <vector>

namespace class_server {

namespace {

constexpr int kMostWaitUnits = 30;
// The size at which old entries start to be cleared out.
constexpr std::size_t kMostAddressesRemembered = 4096;
constexpr char kBasic[] = "Basic ";

using Digest = std::vector<unsigned char>;

Digest Sha256(const std::string& text) {
  Digest digest(SHA256_DIGEST_LENGTH);
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return digest;
}

// "Basic base64(user:passphrase)" to "user:passphrase"; empty when malformed.
std::string DecodeBasic(const std::string& authorization) {
  if (authorization.size() <= sizeof kBasic - 1 || authorization.compare(0, sizeof kBasic - 1, kBasic) != 0) return {};
  std::string encoded = authorization.substr(sizeof kBasic - 1);
  while (!encoded.empty() && encoded.back() == ' ') encoded.pop_back();
  // Base64 comes in groups of four characters, so another length is malformed. The upper limit
  // also bounds the buffer below.
  if (encoded.empty() || encoded.size() % 4 != 0 || encoded.size() > 4096) return {};
  std::vector<unsigned char> decoded(encoded.size() / 4 * 3 + 1);
  const int length = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(encoded.data()),
                                     static_cast<int>(encoded.size()));
  if (length < 0) return {};
  // "YWI=" decodes to a length of 3, and its one '=' brings the size down to 2, leaving "ab".
  std::size_t size = static_cast<std::size_t>(length);
  // The block decoder counts the padding as bytes.
  for (std::size_t pad = encoded.size(); pad > 0 && encoded[pad - 1] == '=' && size > 0; --pad) --size;
  return std::string(reinterpret_cast<const char*>(decoded.data()), size);
}

}  // namespace

TeacherAccess::TeacherAccess(std::optional<std::string> passphrase, std::chrono::milliseconds unit, Clock clock)
    : passphrase_(std::move(passphrase)), unit_(unit), clock_(std::move(clock)) {}

// Digests of equal length, compared without an early end: how long it takes
// says nothing of how much of the guess was right.
bool TeacherAccess::Matches(const std::string& authorization) const {
  // Needs a passphrase to be set, which Check has made sure of. Malformed credentials decode to an
  // empty string, which cannot equal "teacher:..." and so counts as a wrong passphrase.
  const Digest given = Sha256(DecodeBasic(authorization));
  const Digest expected = Sha256("teacher:" + *passphrase_);
  return CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

int TeacherAccess::SecondsUntil(std::chrono::steady_clock::time_point when,
                                std::chrono::steady_clock::time_point now) const {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - now);
  // Rounds up to whole units: with a unit of 1000 ms, 1500 ms left gives (1500 + 999) / 1000 = 2.
  return static_cast<int>((left.count() + unit_.count() - 1) / unit_.count());
}

// Addresses whose wait is long over are forgotten once many are remembered.
void TeacherAccess::Forget(std::chrono::steady_clock::time_point now) {
  if (failures_.size() < kMostAddressesRemembered) return;
  for (auto it = failures_.begin(); it != failures_.end();) {
    // An entry is kept for thirty units past its wait, so that a run of failures is still
    // remembered for a while. erase returns the next entry, which keeps the loop valid.
    it = it->second.notBefore + kMostWaitUnits * unit_ < now ? failures_.erase(it) : std::next(it);
  }
}

TeacherAccess::Verdict TeacherAccess::Check(const std::string& address, const std::string* authorization,
                                            int* waitSeconds) {
  if (!passphrase_) return Verdict::Off;
  const auto now = clock_();
  std::lock_guard<std::mutex> guard(mutex_);
  const auto known = failures_.find(address);
  // Comes before the credentials are looked at: even the right passphrase is turned away during
  // the wait, and such a request does not lengthen it.
  if (known != failures_.end() && now < known->second.notBefore) {
    *waitSeconds = SecondsUntil(known->second.notBefore, now);
    return Verdict::Wait;
  }
  if (!authorization) return Verdict::Challenge;
  if (Matches(*authorization)) {
    if (known != failures_.end()) failures_.erase(known);
    return Verdict::Allowed;
  }
  // May erase the entry known points to, so known must not be used after this.
  Forget(now);
  Failures& failures = failures_[address];
  // A new entry starts at 0, so the first failure waits 1 unit, the second 2, and from the
  // thirtieth on it stays at 30.
  failures.inARow = std::min(failures.inARow + 1, kMostWaitUnits);
  failures.notBefore = now + failures.inARow * unit_;
  *waitSeconds = failures.inARow;
  return Verdict::Denied;
}

}  // namespace class_server
