// How many connections each address holds, so that no one computer can
// take all of them: a slot is taken when a connection is accepted and given
// back when it ends.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace class_server {

class AddressSlots : public std::enable_shared_from_this<AddressSlots> {
 public:
  class Slot {
   public:
    Slot(std::shared_ptr<AddressSlots> slots, std::string address)
        : slots_(std::move(slots)), address_(std::move(address)) {}
    ~Slot() { slots_->GiveBack(address_); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

   private:
    std::shared_ptr<AddressSlots> slots_;
    std::string address_;
  };

  explicit AddressSlots(std::size_t perAddress) : perAddress_(perAddress) {}

  // Null when the address holds all its slots already.
  std::unique_ptr<Slot> Take(const std::string& address);

 private:
  void GiveBack(const std::string& address);

  const std::size_t perAddress_;
  std::mutex mutex_;
  std::map<std::string, std::size_t> held_;
};

}  // namespace class_server
