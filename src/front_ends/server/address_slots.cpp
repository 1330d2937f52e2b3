/*
 * Counts the connections each address holds, under one mutex: Take adds one and returns a Slot,
 * whose destructor calls GiveBack.
 */
#include "front_ends/server/address_slots.h"

namespace class_server {

std::unique_ptr<AddressSlots::Slot> AddressSlots::Take(const std::string& address) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // A new address starts at 0 here.
    std::size_t& held = held_[address];
    if (held >= perAddress_) return nullptr;
    ++held;
  }
  return std::make_unique<Slot>(shared_from_this(), address);
}

void AddressSlots::GiveBack(const std::string& address) {
  std::lock_guard<std::mutex> guard(mutex_);
  const auto found = held_.find(address);
  if (found == held_.end()) return;
  // Dropping an address at 0 keeps the map to those still connected.
  if (--found->second == 0) held_.erase(found);
}

}  // namespace class_server
