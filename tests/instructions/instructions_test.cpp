// The instructions pager driven through the headless runner: the shipped text
// to its end, the markup of the text file, and what happens to lines and
// pages that would not fit the box.
#include <gtest/gtest.h>

#include <string>

#include "run_headless.h"
#include "transcript.h"

namespace {

using test_support::FindText;
using test_support::Screens;
using test_support::TranscriptScreen;

constexpr const char kMore[] = "Press any Key for More";
constexpr const char kEnd[] = "Press any Key ";
constexpr const char kMenuPrompt[] = "Make selection (1, 2, 3, 4, or 5)";

// Runs the tutor on the instructions text (the shipped one when empty) with
// the keys typed at the main menu and after.
test_support::HeadlessRun ShowText(const std::string& info, const std::string& keys) {
  test_support::TutorDirectory dir;
  if (!info.empty()) dir.WriteFile("PAK/info.dat", info);
  return test_support::RunHeadless(dir.Path(), {"--keys", keys});
}

// The screens at which the pager waited (between the menu and the menu
// again; the last snapshot is the one taken when the run ended).
std::vector<TranscriptScreen> PagerScreens(const test_support::HeadlessRun& run) {
  auto screens = Screens(run.transcript);
  if (!screens.empty()) screens.pop_back();
  std::vector<TranscriptScreen> pager;
  for (const auto& screen : screens)
    if (!FindText(screen, kMenuPrompt)) pager.push_back(screen);
  return pager;
}

TEST(ShippedInstructions, PageThroughToTheEndAndBackToTheMenu) {
  // Nine pages: eight "More" prompts, then the last " Press any Key ".
  const auto run = ShowText("", "2" + std::string(9, ' '));
  ASSERT_EQ(run.status, 3) << run.output;  // the script ran out at the menu again
  const auto pager = PagerScreens(run);
  ASSERT_EQ(pager.size(), 9u);
  const auto title = FindText(pager.front(), "Welcome!");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->y, 14 * 8);
  EXPECT_EQ(title->style, '2');
  for (std::size_t i = 0; i + 1 < pager.size(); ++i)
    EXPECT_TRUE(FindText(pager[i], kMore)) << test_support::ScreenText(pager[i]);
  EXPECT_TRUE(FindText(pager.back(), kEnd));
  EXPECT_FALSE(FindText(pager.back(), kMore));
  EXPECT_TRUE(FindText(Screens(run.transcript).back(), kMenuPrompt));
}

struct PagerCase {
  const char* name;
  const char* info;
  const char* keys;                                             // after the menu's "2"
  std::vector<std::vector<std::pair<std::string, int>>> pages;  // texts and their rows, per wait
  std::vector<std::string> absent;                              // texts no screen shows
};

class PagerMarkup : public ::testing::TestWithParam<PagerCase> {};

TEST_P(PagerMarkup, ShowsEachPageAsMarkedUp) {
  const PagerCase& c = GetParam();
  const auto run = ShowText(c.info, std::string("2") + c.keys);
  ASSERT_EQ(run.status, 3) << run.output;
  const auto pager = PagerScreens(run);
  ASSERT_EQ(pager.size(), c.pages.size());
  for (std::size_t page = 0; page < pager.size(); ++page) {
    for (const auto& [text, row] : c.pages[page]) {
      const auto place = FindText(pager[page], text);
      ASSERT_TRUE(place) << "page " << page << " lacks \"" << text << "\"\n" << test_support::ScreenText(pager[page]);
      EXPECT_EQ(place->y, row * 8) << text;
    }
  }
  for (const auto& text : c.absent) EXPECT_FALSE(test_support::ShowsText(Screens(run.transcript), text)) << text;
}

const std::string kLongWords = "The quick brown fox jumps over the lazy dog and runs far away\n";
const std::string kLongWord = std::string(36, 'W') + "XYZQ\n";
std::string Lines(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i) text += "Line " + std::to_string(i) + "\n";
  return text;
}
const std::string kTwelveLines = Lines(1, 12);
const std::string kTitleAndNine = "#Heading\n" + Lines(1, 9);
const std::string kWidestLines = "#Title here\n" + std::string(39, 'A') + "\n" + std::string(37, 'B') + "\nnext\n";

INSTANTIATE_TEST_SUITE_P(
    Pager, PagerMarkup,
    ::testing::Values(
        PagerCase{"LoneTitle", "#Word\n", " ", {{{"Word", 14}, {kEnd, 24}}}, {}},
        PagerCase{"NewPageAsLastLine", "first\n@\n", "  ", {{{"first", 14}, {kMore, 24}}, {{kEnd, 24}}}, {}},
        PagerCase{"MoreUnderTitle",
                  "#Title\nabove\n$\nbelow\n",
                  "  ",
                  {{{"Title", 14}, {"above", 16}, {kMore, 24}}, {{"Title", 14}, {"below", 16}}},
                  {}},
        PagerCase{"QuotesRemoved", "Say \"hi\" now\n", " ", {{{"Say hi now", 14}}}, {"\""}},
        PagerCase{"LastLineWithoutLineFeed", "one\ntwo", " ", {{{"one", 14}}}, {"two"}},
        // Keys typed ahead of the last prompt do not answer it: it still waits.
        PagerCase{"KeysTypedAheadDiscarded", "#T\nline\n", "{ahead x}", {{{"line", 16}, {kEnd, 24}}}, {}},
        PagerCase{"WideLineBrokenAtABlank",
                  kLongWords.c_str(),
                  " ",
                  {{{"The quick brown fox jumps over the", 14}, {"lazy dog and runs far away", 15}}},
                  {}},
        // The line buffer's 39 characters are drawn whole, over the frame's columns.
        PagerCase{"LinesOf37To39DrawnWhole",
                  kWidestLines.c_str(),
                  " ",
                  {{{std::string(39, 'A'), 16}, {std::string(37, 'B'), 17}, {"next", 18}}},
                  {}},
        PagerCase{"WideWordBrokenAtTheBox", kLongWord.c_str(), " ", {{{std::string(36, 'W'), 14}, {"XYZQ", 15}}}, {}},
        PagerCase{"FullPageGoesOnAfterAKey",
                  kTwelveLines.c_str(),
                  "  ",
                  {{{"Line 1", 14}, {"Line 10", 23}, {kMore, 24}}, {{"Line 11", 14}, {"Line 12", 15}}},
                  {}},
        PagerCase{"FullPageUnderTitleKeepsTheTitle",
                  kTitleAndNine.c_str(),
                  "  ",
                  {{{"Heading", 14}, {"Line 8", 23}, {kMore, 24}}, {{"Heading", 14}, {"Line 9", 16}}},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pager, MissingFileLeavesTheBoxEmptyAndReturns) {
  test_support::TutorDirectory dir;
  // The start-up check only asks whether the name exists, so a directory of
  // that name gets the tutor started and then cannot be read as the text.
  std::filesystem::remove(dir.Path() / "PAK" / "info.dat");
  std::filesystem::create_directory(dir.Path() / "PAK" / "info.dat");
  const auto run = test_support::RunHeadless(dir.Path(), {"--keys", "2"});
  EXPECT_EQ(run.status, 3) << run.output;
  const auto screens = Screens(run.transcript);
  // The menu, the menu again with no wait in between, the end of the run.
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(FindText(screens[1], kMenuPrompt));
}

}  // namespace
