// A fresh stand-in PC for one test, in a temporary directory of its own.
//
//   test_support::TestMachine machine("12{enter}");   // the key script
//   machine.WriteFile("PAK/INFO.DAT", "...");         // the PAK folder exists
//   int status = machine.Run([] { /* the program */ });
//   EXPECT_EQ(machine.Pixel(10, 20), 3);
//
// The machine is powered on by the constructor with a ScriptedFrontEnd (virtual
// clock, no echo of the program's output), so routines may also be called
// directly, outside Run. Run ends as the headless runner does: the program's
// own status, 3 when the script ran out at a blocking read, 4 when the
// program ended with tokens left, 5 when nothing waited for a key for 10^6
// ticks. The directory is removed when the machine goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "front_ends/shared/scripted_front_end.h"
#include "platform/machine_control.h"

namespace test_support {

class TestMachine {
 public:
  explicit TestMachine(const std::string& keys = "", platform::MachineConfig config = {});
  ~TestMachine();
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  // Replaces the key script; a script that cannot be read fails the test.
  void Keys(const std::string& script);
  int Run(std::function<void()> program);

  platform::ScriptedFrontEnd& Front() { return front_; }
  const std::vector<platform::SoundEvent>& Sounds() const { return front_.Sounds(); }

  // The DOS current directory and its PAK folder.
  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path Pak() const { return dir_ / "PAK"; }
  // Files by host path relative to Dir().
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  std::string ReadFile(const std::string& relative) const;  // empty when missing
  std::vector<std::string> FileNames() const;               // of Dir(), sorted

  // Pixel value 0 to 3 of the mode-4 screen (the video memory).
  int Pixel(int x, int y) const;

 private:
  std::filesystem::path dir_;
  platform::ScriptedFrontEnd front_;
};

}  // namespace test_support
