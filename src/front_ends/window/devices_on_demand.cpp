/*
 * Passes each request for a printer or PDF to devices made by a shared module, loaded at the first
 * request. Both openers go through Devices(), which keeps the outcome. The module's path is worked
 * out separately, from where the running program lies.
 */
#include "front_ends/window/devices_on_demand.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "front_ends/shared/program_info.h"

namespace sdl_window {

namespace {

// The window's program, which loads the devices.
constexpr const char* kProgram = "calcuvane";

}  // namespace

platform::HostDevices* DevicesOnDemand::Devices() {
  if (looked_) return devices_.get();
  // Set before the attempt, so a failed load is reported once and later requests just get null.
  looked_ = true;
  void* module = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    program_info::Report(kProgram, std::string("no printing: ") + dlerror());
    return nullptr;
  }
  using Maker = platform::HostDevices* (*)(const PrintoutNotice*);
  auto make = reinterpret_cast<Maker>(dlsym(module, kMakeDevices));
  if (make == nullptr) {
    program_info::Report(kProgram, "no printing: " + path_ + " has no " + kMakeDevices);
    return nullptr;
  }
  // The maker tests only the pointer, so an empty notice must go as null.
  devices_.reset(make(notice_ ? &notice_ : nullptr));
  return devices_.get();
}

std::unique_ptr<platform::DeviceSink> DevicesOnDemand::OpenPrinter() {
  platform::HostDevices* devices = Devices();
  return devices != nullptr ? devices->OpenPrinter() : nullptr;
}

std::unique_ptr<platform::DeviceSink> DevicesOnDemand::OpenPdf(const char* hostPath) {
  platform::HostDevices* devices = Devices();
  return devices != nullptr ? devices->OpenPdf(hostPath) : nullptr;
}

std::string DevicesModuleBesideProgram() {
  constexpr const char* kModule = "calcuvane-devices.so";
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a slash in the name, dlopen searches the system's library paths.
  if (error) return kModule;
  // In the build, beside the program; installed, PREFIX/lib/calcuvane for PREFIX/bin.
  const std::filesystem::path beside = program.parent_path() / kModule;
  if (std::filesystem::exists(beside, error)) return beside.string();
  // For /usr/bin/calcuvane this gives /usr/lib/calcuvane/calcuvane-devices.so, unchecked; if
  // absent, dlopen fails.
  return (program.parent_path().parent_path() / "lib" / "calcuvane" / kModule).string();
}

}  // namespace sdl_window
