// At most so many passphrase checks at once: a flood of guesses waits for
// none of them, it is turned away (503) while the checks already running
// finish, so that the memory and the cores they take stay bounded.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>

namespace class_server {

class CheckLimit {
 public:
  CheckLimit() : CheckLimit(2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))) {}
  explicit CheckLimit(int most) : most_(most) {}

  class Held {
   public:
    explicit Held(CheckLimit& limit) : limit_(limit), held_(++limit.running_ <= limit.most_) {
      if (!held_) --limit_.running_;
    }
    ~Held() {
      if (held_) --limit_.running_;
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    explicit operator bool() const { return held_; }

   private:
    CheckLimit& limit_;
    const bool held_;
  };

 private:
  const int most_;
  std::atomic<int> running_{0};
};

}  // namespace class_server
