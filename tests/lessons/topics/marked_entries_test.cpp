// What the lessons mark and correct after a wrong entry: only what was
// counted wrong is marked, and a correction never stands over digits the
// pupil typed: beside them, or on their row cleared first.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "lesson_desk.h"
#include "lesson_runs.h"
#include "run_headless.h"
#include "transcript.h"

namespace {

using test_support::TranscriptScreen;

std::vector<TranscriptScreen> Screens(const std::string& start, const std::string& keys) {
  test_support::TutorDirectory dir;
  const test_support::HeadlessRun run = test_support::RunHeadless(dir.Path(), {"--start", start, "--keys", keys});
  EXPECT_EQ(run.status, 3) << run.output;
  return test_support::Screens(run.transcript);
}

// The text inside the lesson frame on a text row, without the blanks around it.
std::string FrameRow(const TranscriptScreen& screen, int row) {
  char head[16];
  std::snprintf(head, sizeof head, "T %03d 0 |", row * 8);
  for (const std::string& line : screen.lines) {
    if (line.rfind(head, 0) != 0) continue;
    const std::string inside = line.substr(std::string(head).size() + 5, 30);
    const std::size_t first = inside.find_first_not_of(' ');
    return first == std::string::npos ? "" : inside.substr(first, inside.find_last_not_of(' ') - first + 1);
  }
  return "";
}

// The 30 cells inside the lesson frame of a T or S line, a frame or sign
// glyph (several bytes) as one character.
std::string InsideFrame(const std::string& line) {
  std::string cells;
  int column = -1;
  for (std::size_t at = std::string("T 000 0 |").size(); at < line.size(); ++at) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if ((byte & 0xC0) == 0x80) continue;  // the rest of a glyph
    ++column;
    if (column >= 5 && column < 35) cells += byte < 0x80 ? line[at] : '#';
  }
  return cells;
}

// 7/9 + 8/9 = 1 2/3, answered 2 6/9: the fraction unreduced, chimed for and
// counted right, the whole number wrong. The whole number is what is marked.
TEST(MarkedEntries, CarryingLikePracticeMarksTheWrongWholeNumberOnly) {
  const auto screens = Screens("2026-01-05 09:00:14", "{f5}1Ann{enter}Lee{enter}A3C2{enter}9{enter}6{enter}N{esc}");
  const TranscriptScreen& asked = topics_test::ScreenShowing(screens, " Shall I show you this one? Y/N ");
  ASSERT_EQ(topics_test::NumbersOnRow(asked, 5), (std::vector<int>{7, 8, 6})) << "not the problem 7/9 + 8/9";
  EXPECT_TRUE(topics_test::StartsAt(asked, "2", 6, 22, '2')) << test_support::ScreenText(asked);
  EXPECT_TRUE(topics_test::StartsAt(asked, "9", 7, 24, '3'));
  EXPECT_TRUE(topics_test::StartsAt(asked, "6", 5, 24, '3'));
}

// 5 1/2 - 3/4, the whole number typed as 12: the correction replaces it.
TEST(MarkedEntries, FromMixedNumbersCorrectsTheWholeNumberWithNothingLeftOfTheEntry) {
  const auto screens =
      Screens("2026-01-05 09:00:07", "{f5}1Ann{enter}Lee{enter}B4B9{enter} 9{enter} 9{enter}  9{enter} 12{enter}{esc}");
  const TranscriptScreen& corrected = topics_test::ScreenShowing(screens, "The whole number is 4.");
  EXPECT_EQ(FrameRow(corrected, 16), "The whole number is 4.") << test_support::ScreenText(corrected);
}

// 1 - 3/7 in Examples with Help, the difference typed as 1: the prompt and
// the entry stay as typed, the correction beside them from column 23.
TEST(MarkedEntries, FromWholeKeepsTheWrongDifferenceBesideItsCorrection) {
  const auto screens = Screens("2026-01-05 09:00:00", "1Ann{enter}Lee{enter}B3B 1{enter}");
  const TranscriptScreen& corrected = topics_test::ScreenShowing(screens, "7 - 3 = 4");
  EXPECT_TRUE(topics_test::StartsAt(corrected, "7 - 3 = 1", 16, 8, '3')) << test_support::ScreenText(corrected);
  EXPECT_TRUE(topics_test::StartsAt(corrected, "7 - 3 = 4", 16, 23, '2'));
}

// Every step of a walkthrough answered 999: a correction is drawn beside the
// entry, with a blank between, or on its row cleared first; no typed entry is
// left partly covered (a 1 over 999 reads 199).
struct Walkthrough {
  const char* name;
  topics_test::TopicPlace topic;
};
void PrintTo(const Walkthrough& c, std::ostream* out) { *out << c.name; }

class Corrections : public ::testing::TestWithParam<Walkthrough> {};

TEST_P(Corrections, NeverStandOverTypedDigits) {
  // x ends a "Press any Key", a blank a "SPACEBAR to continue"; an entry ignores both.
  std::string keys = topics_test::ToTopic(GetParam().topic, 'B');
  for (int i = 0; i < 12; ++i) keys += "x{space}x{space}999{enter}";
  const auto screens = Screens("2026-01-05 09:00:07", keys);
  int corrections = 0, besideEntries = 0;
  for (std::size_t s = 0; s < screens.size(); ++s) {
    const std::vector<std::string>& lines = screens[s].lines;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i].rfind("T ", 0) != 0) continue;
      const std::string text = InsideFrame(lines[i]), style = InsideFrame(lines[i + 1]);
      const std::size_t typed = text.find("999");
      std::string others = style;
      if (typed != std::string::npos) others.replace(typed, 3, "   ");
      const bool correction = others.find('2') != std::string::npos;
      const bool working = std::stoi(lines[i].substr(2, 3)) >= 72;  // below the problem
      corrections += working && correction;
      if (typed != std::string::npos && correction) {
        ++besideEntries;
        EXPECT_NE(style[typed], '2') << "screen " << s + 1 << ": a correction over \"" << text << "\"";
        EXPECT_TRUE(typed + 3 == text.size() || text[typed + 3] == ' ')
            << "screen " << s + 1 << ": a correction against the entry: \"" << text << "\"";
      }
      // A shorter number or a correction over 999 leaves its last digits.
      const std::size_t nines = text.find("99");
      const bool covered = nines != std::string::npos && nines > 0 &&
                           (text[nines - 1] == '.' || (text[nines - 1] >= '0' && text[nines - 1] <= '8'));
      EXPECT_FALSE(covered) << "screen " << s + 1 << ": \"" << text << "\"";
    }
  }
  EXPECT_GT(corrections, 0);
  EXPECT_GT(besideEntries, 0) << "no correction was seen beside the wrong entry it answers";
}

const Walkthrough kWalkthroughs[] = {
    {"AddingLike", {'A', '1'}},
    {"AddingUnlike", topics_test::kAddingUnlike},
    {"CarryingLike", topics_test::kCarryingLike},
    {"CarryingUnlike", topics_test::kCarryingUnlike},
    {"SubtractingLike", {'B', '1'}},
    {"SubtractingUnlike", topics_test::kSubtractingUnlike},
    {"FromWhole", topics_test::kFromWhole},
    {"FromMixed", topics_test::kFromMixed},
    {"AddingMixed", topics_test::kAddingMixed},
    {"SubtractingMixed", topics_test::kSubtractingMixed},
};

INSTANTIATE_TEST_SUITE_P(Topics, Corrections, ::testing::ValuesIn(kWalkthroughs),
                         [](const ::testing::TestParamInfo<Walkthrough>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
