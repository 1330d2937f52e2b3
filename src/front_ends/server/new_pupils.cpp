/*
 * Admits a new pupil against two limits under one lock, the class's total first, so that a full
 * class uses up none of the address's tokens.
 */
#include "front_ends/server/new_pupils.h"

namespace class_server {

namespace {

constexpr int kFullClassWaitSeconds = 3600;

}  // namespace

NewPupils::NewPupils(int perHour, std::size_t mostPupils)
    : NewPupils(perHour, mostPupils, InProcessCounting(), "new-pupils") {}

// perHour must be at least 1, as it divides: 20 an hour gives a token back every 180000 ms.
NewPupils::NewPupils(int perHour, std::size_t mostPupils, const Counting& counting, const std::string& what)
    : mostPupils_(mostPupils),
      byAddress_(counting.tokens(what, perHour, std::chrono::milliseconds(3600 * 1000 / perHour))) {}

bool NewPupils::Admit(const std::string& address, std::size_t pupilsInFile, int* waitSeconds) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (pupilsInFile + holding_ >= mostPupils_) {
    *waitSeconds = kFullClassWaitSeconds;
    return false;
  }
  long waitMs = 0;
  if (!byAddress_->Take(address, std::chrono::steady_clock::now(), &waitMs)) {
    *waitSeconds = static_cast<int>((waitMs + 999) / 1000);
    return false;
  }
  ++holding_;
  return true;
}

void NewPupils::Done() {
  std::lock_guard<std::mutex> guard(mutex_);
  // Each admitted save calls this once; the test keeps the unsigned count from wrapping below
  // zero.
  if (holding_ > 0) --holding_;
}

}  // namespace class_server
