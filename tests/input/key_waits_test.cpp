/*
 * Feeds scripted keys to the single-key prompts and to the text entry field, then checks the
 * answer, the stored word and the screen left behind. A run's status of 0 also matters, as it
 * shows that the script and the program ended together. The screen tests compare the whole of
 * video memory, so a stray pixel anywhere fails them.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "input_fixture.h"

namespace input_test {
namespace {

using KeyWaits = InputTest;

// An empty allowed set accepts the first key of any kind, and F5, which has no character, then
// gives '\0'. With a set given, F5 is passed over like any other key outside it.
struct PromptCase {
  const char* keys;
  const char* allowed;
  char answer;
};

// The run ends with no key left over, so every key before the answer was
// taken and passed over.
TEST_F(KeyWaits, PromptAcceptsOnlyItsSet) {
  const PromptCase cases[] = {
      {"6a{enter}{esc}3", "12345", '3'}, {"x", "", 'x'},        {"{f5}", "", '\0'},
      {"{f5}{esc}", "\033", '\033'},     {"ZzqY", "YyNn", 'Y'}, {"{bs}{space}", " ", ' '},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.keys);
    char answer = '?';
    const int status =
        Run(c.keys, [&] { answer = input::PromptKey(20.0f, " Make selection (1, 2, 3, 4, or 5) ", c.allowed, 2, 0); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST_F(KeyWaits, KeysTypedBeforeThePromptOrAfterTheAnswerAreDiscarded) {
  char first = '?';
  char second = '?';
  // All four digits are allowed, so a prompt that failed to discard earlier keys would return '1'
  // instead of '2', or '3' instead of '4'.
  const int status = Run("{ahead 1}2{ahead 3}4", [&] {
    first = input::PromptKey(20.0f, " Pick ", "1234", 2, 0);
    second = input::PromptKey(20.0f, " Pick ", "1234", 2, 0);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(first, '2');
  EXPECT_EQ(second, '4');
}

TEST_F(KeyWaits, PromptBoxIsGoneWhenThePromptReturns) {
  std::vector<std::uint8_t> before, after;
  const int status = Run("y", [&] {
    std::uint8_t* screen = platform::VideoMemory();
    // A varied background, so a box erased to a plain colour would be noticed.
    for (int i = 0; i < 16384; ++i) screen[i] = static_cast<std::uint8_t>(i * 5);
    before.assign(screen, screen + 16384);
    input::PromptKeyInverse(20.0f, " Shall I show you this one? Y/N ", "YyNn", -1, 1);
    after.assign(screen, screen + 16384);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(before, after);
}

struct EntryCase {
  const char* keys;
  int maxLength;
  const char* word;
};

TEST_F(KeyWaits, EnterTextTakesLettersUpToItsLength) {
  // Letters past the fifteenth are dropped. Backspace and Enter do nothing while the word is
  // empty, so in the last case the first Enter is ignored and X becomes the word. Spaces, digits,
  // signs, Esc and F5 are skipped.
  const EntryCase cases[] = {
      {"abcdefghijklmnopq{enter}", 15, "abcdefghijklmno"},
      {"{bs}{enter}ab{bs}c{enter}", 15, "ac"},
      {"Jo 3-{esc}{f5}e{enter}", 15, "Joe"},
      {"ab{bs}{bs}{enter}X{enter}", 2, "X"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // Fifteen letters and the terminating zero fill this exactly.
    char buffer[16];
    // The filler makes a missing terminator show up in the string comparison.
    std::memset(buffer, '#', sizeof buffer);
    const int status = Run(c.keys, [&] { input::EnterText(10, 4, 2, "Name: ", buffer, c.maxLength); });
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(buffer, c.word);
    EXPECT_EQ(input::cursorBlinking, 0);
  }
}

// Backspace XORs the letter away, so the field ends as clean as it began.
TEST_F(KeyWaits, BackspaceLeavesTheCellsClear) {
  char buffer[16];
  bool clean = false;
  const int status = Run("abc{bs}{bs}{bs}q{bs}z{enter}", [&] {
    LoadPatternFont();
    input::EnterText(10, 0, 2, "", buffer, 15);
    // Drawing the remaining z a second time cancels it, since XOR undoes itself. Any bit still set
    // must come from a letter that backspace did not fully remove.
    gfx::XorGlyph('z', 16, 80, 2);
    const std::uint8_t* screen = platform::VideoMemory();
    clean = std::all_of(screen, screen + 16384, [](std::uint8_t b) { return b == 0; });
  });
  EXPECT_EQ(status, 0);
  EXPECT_STREQ(buffer, "z");
  EXPECT_TRUE(clean);
}

}  // namespace
}  // namespace input_test
