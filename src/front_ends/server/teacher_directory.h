// Who may see a school's classes: HTTP Basic authentication with a
// teacher's own name and passphrase, checked against the Argon2id hash in
// the school's directory (user "admin" against the admin's passphrase,
// hashed at start). A verified Authorization is remembered for ten minutes
// under a keyed hash (the key made at start), so that a teacher's pages do
// not pay for Argon2id on every request; it is forgotten at once when the
// teacher's hash changes. Wrong passphrases make their address wait longer
// each time and count against the name from every address, as for the
// one-class teacher; a browser that signed in before is not held by the
// name's wait.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "front_ends/server/check_limit.h"
#include "front_ends/server/guess_throttle.h"
#include "front_ends/server/rate_buckets.h"
#include "school/directory.h"

namespace class_server {

constexpr char kSchoolSignedInCookie[] = "calcuvane-school-teacher";

class TeacherLogins {
 public:
  enum class Verdict {
    Allowed,
    Challenge,    // no credentials: 401, the browser asks
    Denied,       // wrong credentials: 401, and the address waits
    Wait,         // still waiting after failures: 429
    Busy,         // too many checks at once: 503
    Unavailable,  // the school's directory cannot be read: 500
  };

  struct Settings {
    std::optional<std::string> adminHash;  // the admin's passphrase as Argon2id; none: no admin
    std::chrono::milliseconds unit;        // the second of the waits (shorter in tests)
  };
  // The waits counted where `counting` keeps them, the names' under `scope` (the school).
  explicit TeacherLogins(Settings settings, const Counting& counting = InProcessCounting(),
                         const std::string& scope = "");

  // *teacher: the name signed in as (Allowed); *waitSeconds for Denied and Wait.
  Verdict Check(school::SchoolDirectory& directory, const std::string& address, const std::string* authorization,
                const std::string& cookie, std::string* teacher, int* waitSeconds);

  // The cookie's value for a teacher just let in.
  std::string SignedInCookie(const std::string& teacher) const;

 private:
  struct Remembered {
    std::string teacher;
    std::string hash;  // the directory's hash it was checked against
    std::chrono::steady_clock::time_point until;
  };
  bool HashOf(school::SchoolDirectory& directory, const std::string& name, std::string& hash, bool& unavailable);
  bool RememberedAs(const std::string& key, school::SchoolDirectory& directory, std::string* teacher);
  void Remember(const std::string& key, const std::string& teacher, const std::string& hash);
  bool CookieFor(const std::string& cookie, const std::string& teacher) const;
  std::string Keyed(const std::string& text) const;

  std::optional<std::string> adminHash_;
  std::chrono::milliseconds unit_;
  CheckLimit checks_;
  std::unique_ptr<GuessCounts> byAddress_;
  std::unique_ptr<TokenCounts> byName_;
  std::string key_;
  std::string decoy_;  // a hash to check unknown names against, so they take as long
  std::mutex mutex_;
  std::map<std::string, Remembered> remembered_;
};

}  // namespace class_server
