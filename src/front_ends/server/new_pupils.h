// How many pupils a class may gain: so many new names an hour from one
// address, and so many pupils in the class file in all, so that no one
// can fill the class file (and slow every save) with invented pupils.
// A new pupil's place is held from the check until its save is done, so
// that saves at the same moment cannot pass the limit together.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "front_ends/server/rate_buckets.h"

namespace class_server {

class NewPupils {
 public:
  NewPupils(int perHour, std::size_t mostPupils);
  // The hour's new pupils counted where `counting` keeps them, under `what`.
  NewPupils(int perHour, std::size_t mostPupils, const Counting& counting, const std::string& what);

  // A save of a pupil not in the file yet, with the pupils there now: true
  // (a place held until Done) or false with the seconds to wait.
  bool Admit(const std::string& address, std::size_t pupilsInFile, int* waitSeconds);
  void Done();

 private:
  const std::size_t mostPupils_;
  std::unique_ptr<TokenCounts> byAddress_;
  std::mutex mutex_;
  std::size_t holding_ = 0;
};

}  // namespace class_server
