// Who may see the whole class: HTTP Basic authentication as the user
// "teacher" with the passphrase, compared in constant time. Wrong
// passphrases make their address wait longer each time (GuessThrottle);
// they also count against the name, from whatever address: five checks at
// once and then one every two units (seconds), so that many addresses
// guessing together get no more tries than one. A browser that signed in
// before carries a cookie signed with a key made at start, and is not held
// by the name's wait: guessers cannot keep the teacher out.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "front_ends/server/guess_throttle.h"
#include "front_ends/server/rate_buckets.h"

namespace class_server {

constexpr char kSignedInCookie[] = "calcuvane-teacher";

// "Basic base64(user:passphrase)" to "user:passphrase"; empty when malformed.
std::string DecodeBasic(const std::string& authorization);

class TeacherAccess {
 public:
  enum class Verdict {
    Allowed,
    Off,        // no passphrase was given to the server: 403
    Challenge,  // no credentials yet: 401, the browser asks
    Denied,     // wrong credentials: 401, and the address waits
    Wait,       // still waiting after earlier failures: 429
  };

  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // No passphrase: the teacher's pages are off. The clock is the steady
  // clock but in tests.
  TeacherAccess(std::optional<std::string> passphrase, std::chrono::milliseconds unit = std::chrono::seconds(1),
                Clock clock = std::chrono::steady_clock::now);

  // authorization: the Authorization header, or null when there is none.
  // signedInBefore: the browser sent a cookie SignedInCookie made.
  // *waitSeconds: how long the address must now wait (Denied, Wait).
  Verdict Check(const std::string& address, const std::string* authorization, int* waitSeconds,
                bool signedInBefore = false);

  // The cookie's value for a browser just let in, and the check of one sent.
  std::string SignedInCookie() const;
  bool IsSignedInCookie(const std::string& value) const;

 private:
  bool Matches(const std::string& authorization) const;

  std::optional<std::string> passphrase_;
  std::chrono::milliseconds unit_;
  Clock clock_;
  GuessThrottle byAddress_;
  RateBuckets byName_;
  std::vector<unsigned char> cookieKey_;
};

}  // namespace class_server
