// The headless machine's virtual clock and key script.
#include "front_ends/shared/scripted_front_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "test_machine.h"

namespace {

using platform::KeyToken;

// Each script has one fault: an unclosed brace, an unknown name, a wait or ahead with a missing or
// bad argument, a name in the wrong case, a control character, or bytes beyond ASCII. The message
// must say where it lies.
TEST(KeyScript, FaultsAreReportedWithTheirPlace) {
  for (const char* script : {"ab{", "{foo}", "{wait}", "{wait x}", "{wait -1}", "{wait 1.2.3}", "{ahead}",
                             "{ahead xyz}", "{Enter}", "a\x01", "\xC3\xA9", "x{f5"}) {
    std::vector<KeyToken> tokens;
    std::string error;
    EXPECT_FALSE(platform::ParseKeyScript(script, tokens, error)) << script;
    EXPECT_NE(error.find("at character"), std::string::npos) << script;
  }
}

TEST(KeyScript, BracesBlanksAndAheadKeysReadAsMeant) {
  std::vector<KeyToken> tokens;
  std::string error;
  // Read from the left: {{} is a brace as a key, the next } stands for itself, and \r\n gives no
  // token. {ahead }} and {ahead  } take the brace and the blank as the key to send ahead. With a,
  // enter, the wait and space that makes eight tokens.
  ASSERT_TRUE(platform::ParseKeyScript("{{}a\r\n{ahead }}{ahead  }{ahead enter}{wait 2.5}{space}", tokens, error))
      << error;
  ASSERT_EQ(tokens.size(), 8u);
  EXPECT_EQ(tokens[0].character, '{');
  EXPECT_EQ(tokens[1].character, '}');
  EXPECT_EQ(tokens[2].character, 'a');
  EXPECT_EQ(tokens[3].kind, KeyToken::Kind::Ahead);
  EXPECT_EQ(tokens[3].character, '}');
  EXPECT_EQ(tokens[4].character, ' ');
  EXPECT_EQ(tokens[5].kind, KeyToken::Kind::Ahead);
  EXPECT_EQ(tokens[5].scanCode, 0x1C);
  EXPECT_EQ(tokens[6].kind, KeyToken::Kind::Wait);
  // Waits are held in steps of a sixty-fourth of a tick: 2.5 * 64 = 160.
  EXPECT_EQ(tokens[6].waitSteps, 160);
  EXPECT_EQ(tokens[7].kind, KeyToken::Kind::Key);
  EXPECT_EQ(tokens[7].scanCode, 0x39);
}

TEST(ScriptedClock, TimeReadsAndPollsCostASixtyFourthAndAReadyKeyNothing) {
  test_support::TestMachine machine;
  std::uint32_t ticks = 0;
  bool midnight = false;
  platform::ReadTimeOfDay(ticks, midnight);
  platform::KeyAvailable();
  // One step for the time read and one for the poll that found no key.
  EXPECT_EQ(machine.Front().Steps(), 2);
  platform::TypeScanCode(0x1E);
  platform::KeyAvailable();
  platform::ReadKey();
  // Typing a key, polling for it and reading it add one step between them, from 2 to 3.
  EXPECT_EQ(machine.Front().Steps(), 3);
}

namespace snapshots {
std::vector<double> at;  // the tick of every blocking-read hook
}

// Snapshots live at namespace scope and outlast a test, so the constructor empties them before
// each one.
class Script : public ::testing::Test {
 protected:
  explicit Script() { snapshots::at.clear(); }
  // The hook keeps a reference to the machine, so it must not be called once that machine is gone.
  // Call this before the run, or earlier reads go unrecorded.
  void Use(test_support::TestMachine& machine) {
    machine.Front().OnBlockingRead([&machine] { snapshots::at.push_back(machine.Front().Ticks()); });
  }
};

TEST_F(Script, AWaitLetsTicksPassInsideTheReadAndTheKeyEndsIt) {
  test_support::TestMachine machine("{wait 10}x{wait 3}{enter}");
  Use(machine);
  std::uint32_t before = 0, after = 0;
  bool midnight = false;
  std::vector<std::uint16_t> keys;
  EXPECT_EQ(machine.Run([&] {
    platform::ReadTimeOfDay(before, midnight);
    keys.push_back(platform::ReadKey());
    platform::ReadTimeOfDay(after, midnight);
    keys.push_back(platform::ReadKey());
  }),
            0);
  // Scan code in the high byte, ASCII in the low one: 0x2D and 'x', then 0x1C and carriage return.
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x2D78, 0x1C0D}));
  EXPECT_EQ(after, before + 10);
  // The hook fires as a read begins, before its wait is spent. The first time read puts it at
  // 1/64; ten ticks of waiting and the second time read put the next at 10 + 2/64. The last wait
  // then brings the clock to 13 + 2/64.
  EXPECT_EQ(snapshots::at, (std::vector<double>{1.0 / 64, 10 + 2.0 / 64}));
  EXPECT_DOUBLE_EQ(machine.Front().Ticks(), 13 + 2.0 / 64);
}

namespace swallow {
platform::InterruptHandler bios = nullptr;
int f5 = 0;
// A keyboard interrupt handler that keeps F5 to itself: 0x3F is the code of its press, and
// returning without calling the BIOS leaves nothing in the key buffer. Other codes, F5's release
// among them, are passed on.
void Hook() {
  if (platform::InPort(0x60) == 0x3F) {
    ++f5;
    // End of interrupt to the interrupt controller. The BIOS handler is skipped on this path, so
    // the hook has to send it itself.
    platform::OutPort(0x20, 0x20);
    return;
  }
  bios();
}
}  // namespace swallow

TEST_F(Script, AKeyTakenByAHookLetsTheSameReadGoOnWithoutANewSnapshot) {
  test_support::TestMachine machine("{f5}{f5}1");
  Use(machine);
  swallow::f5 = 0;
  // The old handler must be saved before the hook is installed, or the hook would chain to itself.
  swallow::bios = platform::GetVector(9);
  platform::SetVector(9, swallow::Hook);
  std::uint16_t key = 0;
  EXPECT_EQ(machine.Run([&] { key = platform::ReadKey(); }), 0);
  EXPECT_EQ(key, 0x0231);
  EXPECT_EQ(swallow::f5, 2);
  // Both F5 presses and the 1 were used up within a single ReadKey, so there is one snapshot, not
  // three.
  EXPECT_EQ(snapshots::at.size(), 1u);
}

namespace typed {
std::vector<std::uint8_t> codes;
platform::InterruptHandler bios = nullptr;
// Notes every code the keyboard sends, releases included, and still lets the BIOS turn it into a
// key.
void Hook() {
  codes.push_back(platform::InPort(0x60));
  bios();
}
}  // namespace typed

TEST_F(Script, CapitalsAndShiftedSymbolsArriveInsideShift) {
  test_support::TestMachine machine("A?b");
  typed::codes.clear();
  typed::bios = platform::GetVector(9);
  platform::SetVector(9, typed::Hook);
  std::string text;
  machine.Run([&] {
    for (int i = 0; i < 3; ++i) text += static_cast<char>(platform::ReadKey() & 0xFF);
  });
  EXPECT_EQ(text, "A?b");
  // A release is the press code plus 0x80. A gives Shift down 0x2A, 0x1E, 0x9E, Shift up 0xAA; ?
  // is the slash key 0x35 inside the same pair; b comes bare as 0x30, 0xB0.
  EXPECT_EQ(typed::codes, (std::vector<std::uint8_t>{0x2A, 0x1E, 0x9E, 0xAA, 0x2A, 0x35, 0xB5, 0xAA, 0x30, 0xB0}));
}

TEST_F(Script, AheadKeysComeAtTheNextPollWithoutASnapshot) {
  test_support::TestMachine machine("{ahead x}{ahead esc}y");
  Use(machine);
  std::vector<std::uint16_t> polled;
  std::uint16_t read = 0;
  machine.Run([&] {
    for (int i = 0; i < 2; ++i) {
      std::uint16_t key = 0;
      // The poll brings the ahead key into the buffer, so the ReadKey after it finds one waiting
      // and does not count as a blocking read. Only the read for y below leaves a snapshot.
      if (platform::KeyAvailable(&key)) polled.push_back(platform::ReadKey());
    }
    read = platform::ReadKey();
  });
  EXPECT_EQ(polled, (std::vector<std::uint16_t>{0x2D78, 0x011B}));
  EXPECT_EQ(read, 0x1579);
  EXPECT_EQ(snapshots::at.size(), 1u);
}

TEST_F(Script, PollsNeverTakeOrdinaryKeys) {
  test_support::TestMachine machine("x");
  // An ordinary key is held back until a blocking read asks for it, however often the program
  // polls.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(platform::KeyAvailable());
  EXPECT_TRUE(machine.Front().TokensLeft());
}

// This loop and the next have no way out of their own, so the run can end only from inside the
// platform call.
void WaitForever() {
  for (;;) platform::ReadKey();
}
void PollForever() {
  for (;;) platform::KeyAvailable();
}
void QuitAtOnce() { dos::Exit(0); }
void ReadOneThenFail() {
  platform::ReadKey();
  dos::Exit(1);
}

TEST(ScriptedRun, TheStatusSaysHowTheRunEnded) {
  // The program's own exit status stands only when the script is used up: x leaves 1, but xy
  // leaves y unread and reports the leftover tokens instead, as an unused ahead key does even
  // after Exit(0). A read past the end of the script ends the run, and endless polling has a
  // status of its own.
  const struct {
    const char* keys;
    void (*program)();
    int status;
  } cases[] = {
      {"ab", WaitForever, platform::kStatusScriptEnded},
      {"", QuitAtOnce, 0},
      {"x", ReadOneThenFail, 1},
      {"xy", ReadOneThenFail, platform::kStatusTokensLeft},
      {"{ahead x}", QuitAtOnce, platform::kStatusTokensLeft},
      {"", PollForever, platform::kStatusNoBlockingRead},
  };
  for (const auto& c : cases) {
    test_support::TestMachine machine(c.keys);
    EXPECT_EQ(machine.Front().Run(c.program), c.status) << c.keys;
  }
}

TEST(ScriptedRun, TheStopTickEndsTheRunThere) {
  test_support::TestMachine machine;
  machine.Front().StopAt(2.5);
  EXPECT_EQ(machine.Front().Run(PollForever), platform::kStatusScriptEnded);
  EXPECT_DOUBLE_EQ(machine.Front().Ticks(), 2.5);

  test_support::TestMachine waiting("{wait 100}x");
  // The stop falls halfway through the wait, so the clock halts at 50 and x is not delivered.
  waiting.Front().StopAt(50);
  EXPECT_EQ(waiting.Front().Run(WaitForever), platform::kStatusScriptEnded);
  EXPECT_DOUBLE_EQ(waiting.Front().Ticks(), 50);
}

namespace counted {
platform::InterruptHandler bios = nullptr;
int ticks = 0;
// Counts timer interrupts and passes each on to the handler that was there before.
void Hook() {
  ++ticks;
  bios();
}
}  // namespace counted

// The stop ends the run only after the timer of every whole tick up to it
// has run, inside a wait as between polls.
TEST(ScriptedRun, EveryWholeTickUpToTheStopRuns) {
  // A stop on a whole tick includes that tick, so 33 gives 33, while 33.5 gives 33 and 2.5 gives
  // 2. In the third case the stop comes 40 ticks into the second wait.
  const struct {
    const char* keys;
    double stop;
    void (*program)();
    int ticks;
  } cases[] = {
      {"{wait 100}x", 33, WaitForever, 33},
      {"{wait 100}x", 33.5, WaitForever, 33},
      {"{wait 10}{wait 100}x", 50, WaitForever, 50},
      {"", 3, PollForever, 3},
      {"", 2.5, PollForever, 2},
  };
  for (const auto& c : cases) {
    test_support::TestMachine machine(c.keys);
    counted::ticks = 0;
    counted::bios = platform::GetVector(8);
    platform::SetVector(8, counted::Hook);
    machine.Front().StopAt(c.stop);
    EXPECT_EQ(machine.Front().Run(c.program), platform::kStatusScriptEnded) << c.keys << " " << c.stop;
    EXPECT_EQ(counted::ticks, c.ticks) << c.keys << " stopped at " << c.stop;
    EXPECT_DOUBLE_EQ(machine.Front().Ticks(), c.stop);
  }
}

TEST(ScriptedRun, SpeakerChangesAreLoggedAtTheirTick) {
  test_support::TestMachine machine("{wait 4}x");
  machine.Run([] {
    // Timer channel 2 is set to take a low and then a high byte, giving the divisor 0x0A98 = 2712,
    // or about 440 Hz. The two low bits of port 0x61 then switch the speaker on. Loading the
    // divisor makes no log entry by itself: the two entries are the switching on and off.
    platform::OutPort(0x43, 0xB6);
    platform::OutPort(0x42, 0x98);
    platform::OutPort(0x42, 0x0A);
    platform::OutPort(0x61, 0x03);
    platform::ReadKey();
    platform::OutPort(0x61, 0x00);
  });
  ASSERT_EQ(machine.Sounds().size(), 2u);
  EXPECT_DOUBLE_EQ(machine.Sounds()[0].tick, 0.0);
  EXPECT_DOUBLE_EQ(machine.Sounds()[0].frequency, 1193182.0 / 0x0A98);
  EXPECT_DOUBLE_EQ(machine.Sounds()[1].tick, 4.0);
  EXPECT_FALSE(machine.Sounds()[1].on);
}

}  // namespace
