/*
 * Sets up a machine on a temporary directory and runs test programs on it. The constructor makes
 * the PAK folder, loads the keys and resets the program's state before PowerOn, so each machine
 * begins anew. Run passes the program to the front end through a file-level pointer, and Pixel
 * reads the video memory directly.
 */
#include "test_machine.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "front_ends/devices/desktop_devices.h"
#include "platform/machine.h"

namespace test_support {

namespace {

// RunCurrentProgram takes no arguments, so Run leaves the program's address here for the length of
// the call; it holds one program at a time.
std::function<void()>* currentProgram = nullptr;

void RunCurrentProgram() { (*currentProgram)(); }

// The devices of the desktop front ends, so printing tests meet the real spooler and PDF pages.
host_devices::DesktopDevices desktopDevices;

std::filesystem::path MakeDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "calcuvane-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test directory");
  return pattern;
}

}  // namespace

TestMachine::TestMachine(const std::string& keys, platform::MachineConfig config) : dir_(MakeDirectory()) {
  std::filesystem::create_directory(Pak());
  front_.EchoConsole(false);
  Keys(keys);
  config.directory = dir_.string();
  // Devices given by the test are kept; machines without any share the one desktopDevices object.
  if (config.devices == nullptr) config.devices = &desktopDevices;
  // A fresh machine runs a freshly loaded program.
  shell::ResetProgramState();
  platform::PowerOn(front_, config);
}

TestMachine::~TestMachine() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void TestMachine::Keys(const std::string& script) {
  std::string error;
  if (!front_.SetKeys(script, &error)) ADD_FAILURE() << error;
}

int TestMachine::Run(std::function<void()> program) {
  currentProgram = &program;
  const int status = front_.Run(RunCurrentProgram);
  currentProgram = nullptr;
  return status;
}

void TestMachine::WriteFile(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path path = dir_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string TestMachine::ReadFile(const std::string& relative) const {
  std::ifstream in(dir_ / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> TestMachine::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int TestMachine::Pixel(int x, int y) const {
  // Off the screen the answer is -1, which no pixel value can be.
  if (x < 0 || x >= 320 || y < 0 || y >= 200) return -1;
  // Even rows start at byte 0 and odd ones at 8192, with 80 bytes a row and four pixels a byte,
  // the leftmost in the top bits. Pixel (10, 21) lies in byte 800 + 8192 + 2 = 8994, shifted right
  // by 2.
  const std::uint8_t byte = platform::VideoMemory()[(y / 2) * 80 + (y % 2) * 8192 + x / 4];
  return (byte >> (6 - 2 * (x % 4))) & 3;
}

}  // namespace test_support
