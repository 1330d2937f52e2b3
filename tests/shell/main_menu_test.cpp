// The tutor from start to the main menu and the quit question, through the
// headless runner on a copy of the built data directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_headless.h"
#include "transcript.h"

namespace shell_test {
namespace {

using test_support::FindText;
using test_support::RunHeadless;
using test_support::Screens;
using test_support::TranscriptScreen;

const char* const kItems[] = {"1.  Fraction Lessons", "2.  Read Instructions", "3.  Progress Report", "4.  Worksheets",
                              "5.  Quit"};
const char kPrompt[] = " Make selection (1, 2, 3, 4, or 5) ";

bool IsMainMenu(const TranscriptScreen& screen) {
  auto prompt = FindText(screen, "Make selection (1, 2, 3, 4, or 5)");
  return prompt && prompt->row == 24 && FindText(screen, "5.  Quit");
}

class MainMenu : public ::testing::Test {
 protected:
  test_support::HeadlessRun Run(const std::string& keys) { return RunHeadless(dir.Path(), {"--keys", keys}); }
  test_support::TutorDirectory dir;
};

TEST_F(MainMenu, ItemsAndPromptStandWhereAndAsTheyShould) {
  const auto run = Run("");
  EXPECT_EQ(run.status, 3) << run.output;
  const auto screens = Screens(run.transcript);
  // The menu's read, then the end of the run.
  ASSERT_EQ(screens.size(), 2u) << run.transcript;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kItems[i]);
    auto place = FindText(screens[0], kItems[i]);
    ASSERT_TRUE(place);
    // 23 characters centred on column 21.0 start at pixel 76: column 9, phase 4.
    EXPECT_EQ(place->y, 8 * (14 + 2 * i));
    EXPECT_EQ(place->phase, 4);
    EXPECT_EQ(place->column, 9);
    EXPECT_EQ(place->style, '3');
  }
  // The prompt, blanks and all, in style 2 on row 24 from pixel 20.
  bool found = false;
  for (std::size_t i = 0; i + 1 < screens[0].lines.size(); ++i)
    if (screens[0].lines[i] == "T 192 4 |  " + std::string(kPrompt) + "   |") {
      found = true;
      EXPECT_EQ(screens[0].lines[i + 1], "S 192 4 |   2222 222222222 222 22 22 22 22 22    |");
    }
  EXPECT_TRUE(found) << run.transcript;
}

TEST_F(MainMenu, OnlyTheFiveChoicesAct) {
  const auto run = Run("a{enter}{esc}6 0{f5}9Z");
  EXPECT_EQ(run.status, 3) << run.output;
  const auto screens = Screens(run.transcript);
  ASSERT_GE(screens.size(), 2u);
  for (const auto& screen : screens) {
    EXPECT_TRUE(IsMainMenu(screen)) << screen.header;
    EXPECT_EQ(screen.lines, screens[0].lines) << screen.header;
  }
}

struct QuitCase {
  const char* keys;
  int status;
  bool backAtMenu;  // the last screen is the menu again
};

TEST_F(MainMenu, QuitAsksAndOnlyYesEnds) {
  const QuitCase cases[] = {
      {"5y", 0, false}, {"5Y", 0, false}, {"5n", 3, true}, {"5N", 3, true}, {"5x{enter}", 3, false},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto run = Run(c.keys);
    EXPECT_EQ(run.status, c.status) << run.output;
    const auto screens = Screens(run.transcript);
    ASSERT_GE(screens.size(), 2u);
    auto question = FindText(screens[1], "Are you sure you want to quit?");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->row, 18);
    EXPECT_EQ(question->style, '3');
    auto prompt = FindText(screens[1], "Press 'Y' for YES or 'N' for NO");
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->row, 24);
    EXPECT_EQ(prompt->style, '2');
    if (c.status == 3) {
      EXPECT_EQ(IsMainMenu(screens.back()), c.backAtMenu);
    }
  }
}

TEST_F(MainMenu, NoAtTheQuestionRedrawsTheWholeMenu) {
  const auto run = Run("5n");
  const auto screens = Screens(run.transcript);
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2].lines, screens[0].lines);
}

// The instructions paged through to their end (later keys fall on the menu,
// which ignores them): nothing they drew survives the redrawn menu.
TEST_F(MainMenu, MenuAfterAnActivityIsRedrawnWhole) {
  const auto run = Run("2" + std::string(60, ' '));
  EXPECT_EQ(run.status, 3) << run.output;
  const auto screens = Screens(run.transcript);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_FALSE(IsMainMenu(screens[1]));
  EXPECT_EQ(screens.back().lines, screens[0].lines);
}

// The tune rides on the timer callback's chain, which the first entry field
// starts: before any, F5 at the menu switches the sound but nothing plays.
TEST_F(MainMenu, MenuIsSilentUntilAnEntryFieldHasBeenShown) {
  const auto run = Run("{f5}{wait 40}5y");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.soundLog, "");
}

// After signing in (and some time in the lesson menus) the tune at the menu
// goes on from where the silent stepping got to, not from its first note.
TEST_F(MainMenu, TuneAfterASignInStartsFromTheMiddle) {
  const auto run = Run("1Ann{enter}Lee{enter}{wait 40}d{f5}{wait 40}5y");
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> notes;
  for (std::size_t at = 0; (at = run.soundLog.find(" on ", at)) != std::string::npos; ++at)
    notes.push_back(run.soundLog.substr(at + 4, run.soundLog.find('\n', at) - at - 4));
  ASSERT_GE(notes.size(), 5u) << run.soundLog;
  const std::vector<std::string> opening = {"262.01", "262.01", "262.01", "262.01", "247.04"};
  EXPECT_NE(std::vector<std::string>(notes.begin(), notes.begin() + 5), opening) << run.soundLog;
}

// The splash waits 18 ticks after its dissolve; a key cuts that short and is
// not taken as a choice at the menu.
TEST_F(MainMenu, KeyDuringTheSplashEndsItAndIsDropped) {
  auto tickOf = [](const TranscriptScreen& screen) {
    return std::stod(screen.header.substr(screen.header.find("tick") + 5));
  };
  const auto plain = Run("");
  const auto early = Run("{ahead 5}");
  EXPECT_EQ(early.status, 3) << early.output;
  const auto plainScreens = Screens(plain.transcript);
  const auto earlyScreens = Screens(early.transcript);
  ASSERT_EQ(earlyScreens.size(), 2u);
  EXPECT_TRUE(IsMainMenu(earlyScreens[0]));
  EXPECT_LT(tickOf(earlyScreens[0]) + 10.0, tickOf(plainScreens[0]));
}

TEST_F(MainMenu, SplashIsShownBeforeTheMenu) {
  const auto run = RunHeadless(dir.Path(), {"--stop-at", "5"});
  EXPECT_EQ(run.status, 3) << run.output;
  const auto screens = Screens(run.transcript);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_FALSE(IsMainMenu(screens[0]));
}

}  // namespace
}  // namespace shell_test
