// Who may see the whole class: HTTP Basic authentication as the user
// "teacher" with the passphrase, compared in constant time. An address
// that gave a wrong passphrase waits one unit (a second) more for each
// failure in a row, thirty at most, before it may try again; a request in
// that time is turned away at once without being looked at, so that no
// answer is held back and no thread is tied up by someone guessing.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace class_server {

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
  // *waitSeconds: how long the address must now wait (Denied, Wait).
  Verdict Check(const std::string& address, const std::string* authorization, int* waitSeconds);

 private:
  struct Failures {
    int inARow = 0;
    std::chrono::steady_clock::time_point notBefore;
  };
  bool Matches(const std::string& authorization) const;
  void Forget(std::chrono::steady_clock::time_point now);
  int SecondsUntil(std::chrono::steady_clock::time_point when, std::chrono::steady_clock::time_point now) const;

  std::optional<std::string> passphrase_;
  std::chrono::milliseconds unit_;
  Clock clock_;
  std::mutex mutex_;
  std::map<std::string, Failures> failures_;  // by address
};

}  // namespace class_server
