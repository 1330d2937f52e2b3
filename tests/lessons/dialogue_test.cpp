// The dialogue routines: the name in praise, wrapped explanations, number entry.
#include <cstdio>

#include "base/random.h"
#include "graphics/graphics.h"
#include "lesson_screen_fixture.h"
#include "lessons/engine/dialogue.h"
#include "records/student_record.h"

namespace lessons_test {
namespace {

// A seed whose first draw addresses the pupil by name (or not).
std::uint32_t SeedFor(bool withName) {
  for (std::uint32_t seed = 1;; ++seed) {
    base::SeedRandom(seed);
    if ((2 * base::Random() / base::kRandomMax != 0) == withName) return seed;
  }
}

struct Line {
  std::uint8_t row;
  const char* text;
};

struct SayCase {
  const char* name;
  const char* text;
  bool withName;
  std::vector<Line> lines;  // centred on column 20
};

class SayWithNameTest : public LessonScreenTest, public ::testing::WithParamInterface<SayCase> {};

TEST_P(SayWithNameTest, DrawsTheTextWithOrWithoutTheFirstName) {
  const SayCase& c = GetParam();
  std::snprintf(records::state.pupilFirstName, sizeof records::state.pupilFirstName, "%s", c.name);
  const Screen said = Drawn([&] {
    base::SeedRandom(SeedFor(c.withName));
    lessons::SayWithName(10, 20, 1, c.text);
  });
  const Screen expected = Drawn([&] {
    for (const Line& line : c.lines) gfx::PutText(line.row, 20, 1, line.text);
  });
  EXPECT_EQ(said, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SayWithNameTest,
    ::testing::Values(
        SayCase{"Sally", "That's the way!", false, {{10, "That's the way!"}}},
        SayCase{"Sally", "That's the way!", true, {{10, "That's the way, Sally!"}}},
        SayCase{"Sally", "Nice work!", true, {{10, "Nice work, Sally!"}}},
        SayCase{"Sally", "Try this one:", true, {{10, "Sally, try this one:"}}},
        SayCase{"Sally", "I will show you:", true, {{10, "Sally, I will show you:"}}},
        SayCase{"Maximilianusxyz", "You forgot it!!", true, {{9, "You forgot it!,"}, {10, "Maximilianusxyz!"}}},
        SayCase{"Maximilianusxyz", "Watch me do it:", true, {{9, "Maximilianusxyz,"}, {10, "watch me do it:"}}},
        SayCase{"Maximilianusxyz", "I do it this way:", true, {{9, "Maximilianusxyz,"}, {10, "I do it this way:"}}},
        // 26 letters of name and text still fit on one line, 27 do not
        SayCase{"Sally", "Good job, you did it!", true, {{10, "Good job, you did it, Sally!"}}},
        SayCase{"Sallie", "Good job, you did it!", true, {{9, "Good job, you did it,"}, {10, "Sallie!"}}}));

using PutWrappedTest = LessonScreenTest;

TEST_F(PutWrappedTest, BreaksLongTextAtABlankOrAfterASlashOrHyphen) {
  struct Case {
    const char* text;
    std::vector<const char*> lines;  // 12 pixels apart from the row's top
  };
  const Case cases[] = {
      {"Twenty-seven characters ok.", {"Twenty-seven characters ok."}},
      {"Twenty-eight characters, ok.", {"Twenty-eight characters, ok."}},
      {"The least common denominator is the smallest", {"The least common", "denominator is the smallest"}},
      {"Top and bottom numbers/overlines", {"Top and bottom numbers/", "overlines"}},
      {"A mixed numeral is a whole-numbered thing", {"A mixed numeral is a whole-", "numbered thing"}},
      // a word longer than a line is broken where the line ends, not searched for ever
      {"Abcdefghijklmnopqrstuvwxyzabcdef", {"Abcdefghijklmnopqrstuvwxyza", "bcdef"}},
      {"Now we have the well-known least common multiple", {"Now we have the well-known", "least common multiple"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Screen wrapped = Drawn([&] { EXPECT_EQ(lessons::PutWrapped(10, 3, c.text), 10); });
    const Screen expected = Drawn([&] {
      int offset = 0;
      for (const char* line : c.lines) {
        gfx::PutTextAtPixel(10, static_cast<std::uint8_t>(offset), 6, 3, line);
        offset += 12;
      }
    });
    EXPECT_EQ(wrapped, expected);
  }
}

using ReadNumberTest = LessonScreenTest;

TEST_F(ReadNumberTest, TakesUpToThreeDigitsAndOnlyDigits) {
  struct Case {
    const char* keys;
    std::int32_t value;
  };
  const Case cases[] = {
      {"42{enter}", 42},
      {"{enter}{enter}7{enter}", 7},   // Enter on an empty field does nothing
      {"0{enter}", 0},                 // a typed 0 is an answer
      {"12345{enter}", 123},           // the field holds three digits
      {"a1b{space}2{enter}", 12},      // letters and blanks are ignored
      {"{bs}9{bs}{bs}85{enter}", 85},  // Backspace takes back a digit, and nothing at the start
  };
  for (const Case& c : cases) {
    std::int32_t value = -1;
    const int status = RunWithKeys(c.keys, [&] { value = lessons::ReadNumber(12, 20, 3); });
    EXPECT_EQ(status, 0) << c.keys;
    EXPECT_EQ(value, c.value) << c.keys;
  }
}

TEST_F(ReadNumberTest, ErasedDigitsLeaveTheFieldBlank) {
  const Screen typed = [&] {
    Screen screen;
    RunWithKeys("123{bs}{bs}{bs}{enter}4{enter}", [&] {
      lessons::ReadNumber(12, 20, 3);
      screen = CurrentScreen();
    });
    return screen;
  }();
  const Screen expected = Drawn([] { gfx::PutGlyph('4', 160, 96, 2); });
  EXPECT_EQ(typed, expected);
}

}  // namespace
}  // namespace lessons_test
