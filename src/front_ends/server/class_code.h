// The class's code, which every pupil's request carries in
// X-Calcuvane-Class-Code when the server was given one: without it a
// pupil's record can be neither read nor saved. A wrong code makes its
// address wait as a wrong passphrase does; a request with no code at all
// (a page that has not asked for it yet) is no wrong guess.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "front_ends/server/guess_throttle.h"

namespace class_server {

constexpr char kClassCodeHeader[] = "X-Calcuvane-Class-Code";

class ClassCode {
 public:
  enum class Verdict {
    Allowed,  // the right code, or the class has none
    Missing,  // 401: the page asks for the code
    Wrong,    // 401, and the address waits
    Wait,     // 429: still waiting after wrong codes
  };
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit ClassCode(std::optional<std::string> code, std::chrono::milliseconds unit = std::chrono::seconds(1),
                     Clock clock = std::chrono::steady_clock::now);
  // The waits counted where `counts` keeps them (a district's database).
  ClassCode(std::optional<std::string> code, std::unique_ptr<GuessCounts> counts,
            Clock clock = std::chrono::steady_clock::now);

  bool Required() const { return code_.has_value(); }
  // given: the header, or null when there is none. *waitSeconds: Wrong, Wait.
  Verdict Check(const std::string& address, const std::string* given, int* waitSeconds);
  // The same against a code of the caller's (a school's class), compared as given.
  Verdict CheckCode(const std::string& code, const std::string& address, const std::string* given, int* waitSeconds);

 private:
  std::optional<std::string> code_;
  Clock clock_;
  std::unique_ptr<GuessCounts> byAddress_;
};

}  // namespace class_server
