// The headless machine's front end: a virtual clock and a key script.
//
// The clock moves only by these rules: every time read and every poll of key
// availability advances it by 1/64 tick; a blocking read (ReadKey finding the
// buffer empty) advances it only by the {wait N} tokens it takes. So a run is
// the same on every computer, however fast.
//
// The key script: characters typed as they stand ("{{" types "{"), and the
// tokens {enter} {esc} {bs} {space} {f5} {wait N} {ahead X}. Line ends are
// ignored. Keys enter through INT 9 as US set-1 make and break codes, with
// Shift around capitals and shifted symbols.
//
// At a blocking read the hook runs first (once per read), then tokens are
// taken in order: {wait N} lets N ticks pass, then the next token; {f5} is
// typed and, while the buffer stays empty, the next token follows; a
// character or named key is typed and the read returns it. {ahead X} (one
// character or a bare key name) is typed at the first poll of any kind after
// the previous token, without the hook. A blocking read with no token left
// ends the run.
//
// Use: construct, SetKeys, PowerOn(frontEnd, config), then frontEnd.Run(main).
// One front end serves one run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/front_end.h"
#include "platform/machine.h"

namespace platform {

// Statuses of a scripted run that the machine decides, not the program.
constexpr int kStatusScriptEnded = 3;     // a blocking read found no token, or the stop tick came
constexpr int kStatusTokensLeft = 4;      // the program ended itself with tokens unused
constexpr int kStatusNoBlockingRead = 5;  // 10^6 ticks passed without a blocking read

struct KeyToken {
  enum class Kind { Character, Key, Wait, Ahead };
  Kind kind = Kind::Character;
  char character = 0;          // Character, or Ahead of a character
  std::uint8_t scanCode = 0;   // Key, or Ahead of a named key (0: a character)
  std::int64_t waitSteps = 0;  // Wait, in 1/64 tick
};

// Reads a key script into tokens. On a fault returns false with a message
// saying what and where (the tokens are then incomplete).
bool ParseKeyScript(const std::string& script, std::vector<KeyToken>& tokens, std::string& error);

struct SoundEvent {
  double tick;  // ticks since power-on
  bool on;
  double frequency;  // Hz; meaningful when on
};

class ScriptedFrontEnd : public FrontEnd {
 public:
  static constexpr int kStepsPerTick = 64;
  static constexpr std::int64_t kNoBlockingReadTicks = 1000000;

  // The key script; false (and *error) when it cannot be read.
  bool SetKeys(const std::string& script, std::string* error = nullptr);
  // Ends the run with status 3 when the clock reaches this tick, once the
  // timer interrupts of every whole tick up to it have run.
  void StopAt(double tick);
  // Runs at every blocking read, before tokens are taken (a snapshot, say).
  void OnBlockingRead(std::function<void()> hook) { blockingReadHook_ = std::move(hook); }
  // Whether the program's standard output also goes to the host's (default yes).
  void EchoConsole(bool echo) { echoConsole_ = echo; }

  // platform::Run, and status 4 when the program ended itself with tokens left.
  int Run(void (*entry)());

  double Ticks() const { return static_cast<double>(steps_) / kStepsPerTick + LoopTicks(); }
  std::int64_t Steps() const { return steps_; }
  bool TokensLeft() const { return next_ < tokens_.size(); }
  bool ProgramEndedItself() const { return programEnded_; }
  const std::vector<SoundEvent>& Sounds() const { return sounds_; }
  const std::string& Console() const { return console_; }

  double Now(PollKind kind) override;
  void WaitForKey() override;
  void AfterPoll(PollKind kind) override;
  void SpeakerChanged(bool on, double frequency) override;
  void ConsoleOutput(const char* text) override;
  void ProgramEnded(int status) override;
  void EmptyLoop(std::uint32_t count) override;

  // One turn of the empty loop, as the window and the page wait it.
  static constexpr std::int64_t kEmptyTurnMicroseconds = 40;

 private:
  double LoopTicks() const { return static_cast<double>(loopMicroseconds_) * 1e-6 * kTicksPerSecond; }
  void Advance(std::int64_t steps);
  void ClampAtTheStop();
  void HaltAtTheStop() const;
  void Type(const KeyToken& token);

  std::vector<KeyToken> tokens_;
  std::size_t next_ = 0;
  std::int64_t steps_ = 0;
  std::int64_t loopMicroseconds_ = 0;  // the empty loops' time, kept apart from the steps
  std::int64_t stopAtSteps_ = -1;
  bool stopReached_ = false;
  std::int64_t lastBlockingRead_ = 0;
  std::uint32_t lastReadNumber_ = 0;
  bool echoConsole_ = true;
  bool programEnded_ = false;
  std::function<void()> blockingReadHook_;
  std::vector<SoundEvent> sounds_;
  std::string console_;
};

}  // namespace platform
