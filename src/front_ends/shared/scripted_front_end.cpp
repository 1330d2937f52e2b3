// The virtual clock and the key script of the headless machine.
#include "front_ends/shared/scripted_front_end.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/machine_control.h"
#include "platform/scan_codes.h"

namespace platform {

namespace {

struct NamedKey {
  const char* name;
  std::uint8_t scanCode;
};
constexpr NamedKey kNamedKeys[] = {
    {"enter", kScanEnter}, {"esc", kScanEsc}, {"bs", kScanBackspace}, {"space", kScanSpace}, {"f5", kScanF5},
};

// Returns 0 for an unknown name, which callers use as "no such key". Names are matched in lower
// case only.
std::uint8_t NamedKeyCode(const std::string& name) {
  for (const NamedKey& key : kNamedKeys) {
    if (name == key.name) return key.scanCode;
  }
  return 0;
}

// Limits characters to printable ASCII before asking for a scan code; whether Shift is needed does
// not matter here.
bool Typeable(char ch) {
  bool shift = false;
  const auto byte = static_cast<unsigned char>(ch);
  return byte >= 0x20 && byte < 0x7F && ScanCodeForChar(ch, shift) != 0;
}

// N of {wait N}: a whole or decimal count of ticks, at most a day's worth
// many times over, in 1/64 tick.
bool ParseWait(const std::string& text, std::int64_t& steps) {
  // The length limit and the 1e9 ceiling keep the result small: at most 64e9 steps, well within 64
  // bits.
  if (text.empty() || text.size() > 16) return false;
  bool point = false;
  for (char ch : text) {
    if (ch == '.' && !point) {
      point = true;
    } else if (!std::isdigit(static_cast<unsigned char>(ch))) {
      return false;
    }
  }
  if (text == ".") return false;
  const double ticks = std::strtod(text.c_str(), nullptr);
  if (!(ticks >= 0.0) || ticks > 1e9) return false;
  // Rounds to the nearest step: "1.5" gives 96, ".5" gives 32, and "0.01" (0.64 of a step) gives
  // 1.
  steps = std::llround(ticks * ScriptedFrontEnd::kStepsPerTick);
  return true;
}

// Counts from 1, and for a braced token points at its opening brace.
std::string Where(std::size_t position) { return " at character " + std::to_string(position + 1); }

}  // namespace

// Tries the forms in a fixed order: line ends, plain characters, "{{", {ahead X} with one
// character, then the tokens found by their closing brace. A '}' outside a token is an ordinary
// character.
bool ParseKeyScript(const std::string& script, std::vector<KeyToken>& tokens, std::string& error) {
  tokens.clear();
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char ch = script[i];
    if (ch == '\r' || ch == '\n') continue;
    if (ch != '{') {
      if (!Typeable(ch)) {
        error =
            "key script: no key types the character code " + std::to_string(static_cast<unsigned char>(ch)) + Where(i);
        return false;
      }
      tokens.push_back(KeyToken{KeyToken::Kind::Character, ch, 0, 0});
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      tokens.push_back(KeyToken{KeyToken::Kind::Character, '{', 0, 0});
      ++i;
      continue;
    }
    constexpr const char kAhead[] = "{ahead ";
    constexpr std::size_t kAheadLength = sizeof kAhead - 1;
    // Must come before the search for '}', which would end "{ahead }}" at the brace that is to be
    // typed. The prefix is 7 characters long, so X stands at i + 7 and the closing brace at i + 8.
    if (script.compare(i, kAheadLength, kAhead) == 0 && i + kAheadLength + 1 < script.size() &&
        script[i + kAheadLength + 1] == '}') {
      // One character, which may itself be a brace or a blank.
      const char typed = script[i + kAheadLength];
      if (!Typeable(typed)) {
        error = "key script: no key types the character ahead" + Where(i);
        return false;
      }
      tokens.push_back(KeyToken{KeyToken::Kind::Ahead, typed, 0, 0});
      // Leaves i on the closing brace; the loop's own step moves past it.
      i += kAheadLength + 1;
      continue;
    }
    const std::size_t close = script.find('}', i + 1);
    if (close == std::string::npos) {
      error = "key script: a '{' without its '}'" + Where(i);
      return false;
    }
    const std::string body = script.substr(i + 1, close - i - 1);
    KeyToken token;
    if (const std::uint8_t code = NamedKeyCode(body)) {
      token = KeyToken{KeyToken::Kind::Key, 0, code, 0};
    } else if (body.compare(0, 5, "wait ") == 0) {
      token.kind = KeyToken::Kind::Wait;
      if (!ParseWait(body.substr(5), token.waitSteps)) {
        error = "key script: {" + body + "} needs a number of ticks" + Where(i);
        return false;
      }
    } else if (body.compare(0, 6, "ahead ") == 0 && NamedKeyCode(body.substr(6)) != 0) {
      token = KeyToken{KeyToken::Kind::Ahead, 0, NamedKeyCode(body.substr(6)), 0};
    } else {
      error = "key script: unknown token {" + body + "}" + Where(i);
      return false;
    }
    tokens.push_back(token);
    i = close;
  }
  return true;
}

bool ScriptedFrontEnd::SetKeys(const std::string& script, std::string* error) {
  std::string message;
  std::vector<KeyToken> tokens;
  const bool ok = ParseKeyScript(script, tokens, message);
  if (error) *error = message;
  if (!ok) return false;
  // Replaced only after a clean parse, so a faulty script leaves the earlier tokens and the
  // position in them untouched.
  tokens_ = std::move(tokens);
  next_ = 0;
  return true;
}

// A negative tick means no stop and is kept as -1. The stop is noticed at the next Advance, not
// here.
void ScriptedFrontEnd::StopAt(double tick) { stopAtSteps_ = tick < 0 ? -1 : std::llround(tick * kStepsPerTick); }

int ScriptedFrontEnd::Run(void (*entry)()) {
  programEnded_ = false;
  const int status = platform::Run(entry);
  // Tokens left over override the program's own status, so a script that did not play out fully
  // cannot pass for a finished run.
  if (programEnded_ && TokensLeft()) return kStatusTokensLeft;
  return status;
}

// The clock goes no further than the stop tick. The run ends there only
// after the machine has run the interrupts due up to it (HaltAtTheStop), so
// a stop inside a wait still sees every whole tick of the wait before it.
void ScriptedFrontEnd::Advance(std::int64_t steps) {
  steps_ += steps;
  ClampAtTheStop();
}

void ScriptedFrontEnd::ClampAtTheStop() {
  if (stopAtSteps_ < 0 || Ticks() * kStepsPerTick < static_cast<double>(stopAtSteps_)) return;
  steps_ = stopAtSteps_;
  loopMicroseconds_ = 0;
  stopReached_ = true;
}

void ScriptedFrontEnd::HaltAtTheStop() const {
  if (stopReached_) throw MachineHalt{kStatusScriptEnded};
}

// A time read or poll costs one step, a blocking read none. More than 64,000,000 steps since the
// last blocking read halts the run, so a polling loop cannot spin forever.
double ScriptedFrontEnd::Now(PollKind kind) {
  Advance(kind == PollKind::BlockingRead ? 0 : 1);
  // A program that waits for a key by polling would never get one.
  if (steps_ - lastBlockingRead_ > kNoBlockingReadTicks * kStepsPerTick) throw MachineHalt{kStatusNoBlockingRead};
  return Ticks();
}

// A scan code of 0 marks a character token. Wait tokens must not come here, as they carry neither
// a key nor a character; WaitForKey deals with them first.
void ScriptedFrontEnd::Type(const KeyToken& token) {
  if (token.scanCode != 0) {
    TypeScanCode(token.scanCode);
    TypeScanCode(static_cast<std::uint8_t>(token.scanCode | kBreakBit));
    return;
  }
  TypeCharacter(token.character);
}

// Takes at most one token per call. An Ahead token still waiting when a blocking read comes is
// typed here like any other.
void ScriptedFrontEnd::WaitForKey() {
  HaltAtTheStop();
  // The read's number tells a new read from a further call within the same one, so the hook runs
  // once however many tokens the read takes.
  if (BlockingReadNumber() != lastReadNumber_) {
    lastReadNumber_ = BlockingReadNumber();
    if (blockingReadHook_) blockingReadHook_();
  }
  lastBlockingRead_ = steps_;
  if (!TokensLeft()) throw MachineHalt{kStatusScriptEnded};
  const KeyToken& token = tokens_[next_++];
  if (token.kind == KeyToken::Kind::Wait) {
    Advance(token.waitSteps);
    // Marked again after the wait, so that a long {wait N} does not count towards the limit in
    // Now.
    lastBlockingRead_ = steps_;
    return;
  }
  Type(token);
}

void ScriptedFrontEnd::AfterPoll(PollKind) {
  HaltAtTheStop();
  // Types one Ahead token per poll, so two in a row need two polls. Only the next token is looked
  // at: a Wait or plain key before it holds it back until a blocking read takes that.
  if (TokensLeft() && tokens_[next_].kind == KeyToken::Kind::Ahead) Type(tokens_[next_++]);
}

void ScriptedFrontEnd::SpeakerChanged(bool on, double frequency) {
  sounds_.push_back(SoundEvent{EventTicks(), on, frequency});
}

// The machine sees the time the loop took at once, so the next tone starts
// after the gap; timer interrupts that fall in it run, as on a PC.
void ScriptedFrontEnd::EmptyLoop(std::uint32_t count) {
  if (stopReached_) return;
  loopMicroseconds_ += kEmptyTurnMicroseconds * static_cast<std::int64_t>(count);
  ClampAtTheStop();
  AdvanceClock(Ticks());
}

void ScriptedFrontEnd::ConsoleOutput(const char* text) {
  // Kept whether or not it is echoed, so Console() has the full output even with the echo off.
  console_ += text;
  if (echoConsole_) FrontEnd::ConsoleOutput(text);
}

// Tells Run that the program ended by itself; the status itself reaches Run as the result of
// platform::Run.
void ScriptedFrontEnd::ProgramEnded(int) { programEnded_ = true; }

}  // namespace platform
