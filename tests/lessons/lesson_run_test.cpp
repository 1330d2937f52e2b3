// Whole lessons through the headless runner: sign in, the menus, runs in every
// mode of both like-fraction topics, the verdict, and the pupil's record.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/random.h"
#include "lessons/engine/arithmetic.h"
#include "run_headless.h"

namespace {

namespace fs = std::filesystem;

constexpr char kStart[] = "2026-01-05 09:00:00";
constexpr char kSignIn[] = "1john{enter}smith{enter}";
// Leaving from the category menu, or from the mode menu, and quitting: the
// tutor ends itself with every window closed.
constexpr char kQuitFromTopics[] = "d5y";
constexpr char kQuitFromModes[] = "dd5y";

// The problems a start time deals: the generator seeded with the low 16 bits
// of the start's calendar time, past the 16000 draws of the dissolve order.
class Dealer {
 public:
  explicit Dealer(const char* start) {
    std::tm moment = {};
    ::strptime(start, "%Y-%m-%d %H:%M:%S", &moment);
    base::SeedRandom(static_cast<std::uint32_t>(::timegm(&moment) & 0xFFFF));
    Skip(16000);
  }
  struct Problem {
    std::int16_t first, second, den;
  };
  Problem Next() {
    Problem p{};
    lessons::RandomLikeSum(p.first, p.second, p.den);
    return p;
  }
  // Draws made after the problem: one for every message that may name the pupil.
  static void Skip(int draws) {
    for (int i = 0; i < draws; ++i) base::Random();
  }
};

std::string Number(int value) { return std::to_string(value) + "{enter}"; }

// The screens of a transcript, each the text of its T lines.
std::vector<std::string> Screens(const std::string& transcript) {
  std::vector<std::string> screens;
  std::size_t at = 0;
  while ((at = transcript.find("=== screen", at)) != std::string::npos) {
    const std::size_t end = transcript.find("=== screen", at + 1);
    screens.push_back(transcript.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = at + 1;
  }
  return screens;
}

int CountScreensWith(const std::vector<std::string>& screens, const std::string& text) {
  int count = 0;
  for (const std::string& screen : screens) count += screen.find(text) != std::string::npos;
  return count;
}

// The numbers on a pixel row of a screen, left to right, from both phases' T lines.
std::vector<int> NumbersOnRow(const std::string& screen, int y) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "T %03d ", y);
  std::vector<std::pair<std::size_t, int>> found;  // column, number
  for (std::size_t at = screen.find(tag); at != std::string::npos; at = screen.find(tag, at + 1)) {
    const std::size_t bar = screen.find('|', at), end = screen.find('\n', at);
    const std::string text = screen.substr(bar + 1, end - bar - 2);
    for (std::size_t i = 0; i < text.size();) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      found.emplace_back(i, std::stoi(text.substr(i, j - i)));
      i = j;
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<int> numbers;
  for (const auto& [column, number] : found) numbers.push_back(number);
  return numbers;
}

// One line of a screen's text as the transcript has it ("T 192 0 |...|").
bool HasLine(const std::string& screen, const std::string& line) {
  return screen.find(line + "\n") != std::string::npos;
}

class LessonRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lesson-run-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::copy(CALCUVANE_BUILD_PAK, dir_ / "PAK", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Run(const std::string& keys) {
    run_ = test_support::RunHeadless(dir_, {"--start", kStart, "--keys", keys});
    screens_ = Screens(run_.transcript);
    ASSERT_FALSE(screens_.empty()) << run_.output;
  }

  std::vector<std::uint8_t> StudentFile() const {
    std::ifstream in(dir_ / "studat.dat", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The stored record of the one pupil: names as first stored, the topic's
  // counts and date at [category - 1][level - 1], everything else zero.
  void ExpectRecord(int category, int level, int tried, int correct, bool dated) const {
    const std::vector<std::uint8_t> file = StudentFile();
    ASSERT_EQ(file.size(), 160u);
    std::vector<std::uint8_t> expected(160, 0);
    std::memcpy(&expected[0], "Smith", 5);
    std::memcpy(&expected[16], "John", 4);
    const int cell = (category - 1) * 4 + (level - 1);
    if (dated) {
      expected[32 + 4 * cell] = 2026 & 0xFF;  // year, little-endian
      expected[33 + 4 * cell] = 2026 >> 8;
      expected[34 + 4 * cell] = 5;  // day
      expected[35 + 4 * cell] = 1;  // month
    }
    expected[96 + 2 * cell] = static_cast<std::uint8_t>(tried);
    expected[128 + 2 * cell] = static_cast<std::uint8_t>(correct);
    for (std::size_t i = 0; i < 160; ++i) EXPECT_EQ(file[i], expected[i]) << "byte " << i;
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_NE(entry.path().filename().string().rfind("STMP", 0), 0u) << entry.path();
  }

  const std::string& ScreenWith(const std::string& text) const {
    for (const std::string& screen : screens_)
      if (screen.find(text) != std::string::npos) return screen;
    ADD_FAILURE() << "no screen shows " << text;
    return screens_.back();
  }
  // The screen of the blocking read after the last one that shows the text.
  const std::string& ScreenAfter(const std::string& text) const {
    for (std::size_t i = screens_.size(); i-- > 1;)
      if (screens_[i - 1].find(text) != std::string::npos) return screens_[i];
    ADD_FAILURE() << "no screen follows one that shows " << text;
    return screens_.back();
  }
  bool Shown(const std::string& text) const { return CountScreensWith(screens_, text) > 0; }

  fs::path dir_;
  test_support::HeadlessRun run_;
  std::vector<std::string> screens_;
};

TEST_F(LessonRunTest, SignInAndTheMenusShowTheirTextsAndPrompts) {
  Run(std::string(kSignIn) + "a1" + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  // The sign-in window, as the pupil typed the names.
  const std::string& signIn = ScreenWith("|  Last name:  smith               |");
  EXPECT_NE(signIn.find("|  First name:  john               |"), std::string::npos) << signIn;
  EXPECT_NE(signIn.find("Press ENTER when done"), std::string::npos) << signIn;

  const std::string& category = ScreenWith("A. Adding Fractions");
  for (const char* entry : {"|     B. Subtracting Fractions     |", "|     C. Mixed Numerals            |",
                            "|     D. Return to Main Menu       |"})
    EXPECT_NE(category.find(entry), std::string::npos) << entry << "\n" << category;
  // The category prompt's box is exactly as wide as its text, no blank around it.
  EXPECT_TRUE(HasLine(category, "T 192 0 |  └──Make selection (A, B, C, or D)──┘  |")) << category;

  const std::string& level = ScreenWith("Make selection (1-4)");
  for (const char* entry : {"1. Level 1", "Adding Like Fractions", "2. Level 2", "Adding Unlike Fractions",
                            "3. Level 3", "Carrying Like Fractions", "4. Level 4", "Carrying Unlike Fractions"})
    EXPECT_NE(level.find(entry), std::string::npos) << entry << "\n" << level;
  EXPECT_TRUE(HasLine(level, "T 192 0 |  └────── Make selection (1-4) ──────┘  |")) << level;

  const std::string& mode = ScreenWith("A. Demonstration");
  for (const char* entry : {"A. Demonstration", "B. Examples with Help", "C. Practice", "D. Return to Main Menu"})
    EXPECT_NE(mode.find(entry), std::string::npos) << entry << "\n" << mode;
  // The mode prompt has a blank on each side.
  EXPECT_TRUE(HasLine(mode, "T 192 0 |  └─ Make selection (A, B, C, or D) ─┘  |")) << mode;

  // Choosing the topic saved the new pupil already.
  ExpectRecord(1, 1, 0, 0, false);
}

TEST_F(LessonRunTest, MixedNumeralsOffersTwoLevelsOnly) {
  Run(std::string(kSignIn) + "c341" + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  const std::string& level = ScreenWith("Make selection (1-2)");
  EXPECT_TRUE(HasLine(level, "T 192 0 |  └────── Make selection (1-2) ──────┘  |")) << level;
  EXPECT_NE(level.find("Adding Mixed Numbers"), std::string::npos) << level;
  EXPECT_NE(level.find("Subtracting Mixed Numbers"), std::string::npos) << level;
  EXPECT_EQ(level.find("3. Level 3"), std::string::npos) << level;
  EXPECT_EQ(CountScreensWith(screens_, "Make selection (1-2)"), 3) << "3 and 4 are not taken";
  EXPECT_NE(ScreenAfter("Make selection (1-2)").find("A. Demonstration"), std::string::npos);
}

TEST_F(LessonRunTest, APracticeAnsweredRightScores100AndSendsToTheNextTopic) {
  Dealer dealer(kStart);
  std::string keys = std::string(kSignIn) + "a1c";
  for (int i = 0; i < 10; ++i) {
    const Dealer::Problem p = dealer.Next();
    const int sum = p.first + p.second;
    const int g = lessons::Gcd(static_cast<std::int16_t>(sum), p.den);
    keys += Number(p.den / g) + Number(sum / g);
    Dealer::Skip(1);                             // "That's the way!"
    keys += i < 9 ? "{space}" : "{esc}{space}";  // Esc is not taken after the tenth
  }
  keys += "{space}";  // the verdict's "Press any Key"
  Run(keys + kQuitFromTopics);
  EXPECT_EQ(run_.status, 0) << run_.output;

  {
    // The dealt problem is the one on the screen (else the answers typed are not the right ones).
    Dealer check(kStart);
    const Dealer::Problem p = check.Next();
    EXPECT_EQ(NumbersOnRow(ScreenWith("Problem 1"), 40), (std::vector<int>{p.first, p.second}));
    EXPECT_EQ(NumbersOnRow(ScreenWith("Problem 1"), 56), (std::vector<int>{p.den, p.den}));
  }
  EXPECT_EQ(CountScreensWith(screens_, "SPACEBAR for next problem, ESC to menu"), 9);
  EXPECT_EQ(CountScreensWith(screens_, "SPACEBAR to continue"), 2);
  EXPECT_TRUE(Shown("Problem 10"));
  EXPECT_EQ(CountScreensWith(screens_, "Congratulations!"), 1);
  for (const char* text :
       {"John, your score of 100%,", "suggests that you are", "ready to try", "Adding Unlike Fractions"})
    EXPECT_TRUE(Shown(text)) << text;
  // Straight back to the category menu, past the mode menu.
  EXPECT_NE(ScreenAfter("Congratulations!").find("A. Adding Fractions"), std::string::npos);
  ExpectRecord(1, 1, 20, 20, true);
}

TEST_F(LessonRunTest, AWeakPracticeSendsBackToExamplesWithHelpAndKeepsTheCounts) {
  Dealer dealer(kStart);
  const Dealer::Problem p = dealer.Next();  // (p + q)/d - q/d
  const int k = lessons::Gcd(p.first, p.den);
  // The right denominator, a wrong numerator, no walkthrough, and Esc after one problem.
  Run(std::string(kSignIn) + "b1c" + Number(p.den / k) + Number(99) + "n{esc}{space}" + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  const int tried = k > 1 ? 3 : 2;
  const int score = 100 / tried;
  EXPECT_TRUE(Shown("Problem 1"));
  EXPECT_FALSE(Shown("Problem 2"));
  EXPECT_TRUE(Shown("Shall I show you this one? Y/N"));
  EXPECT_TRUE(Shown("Nice try!"));
  EXPECT_TRUE(Shown(score >= 50 ? "John, your score of " + std::to_string(score) + "%," : "Your performance, John,"));
  for (const char* text : {"suggests that you may", "want to try the", "Examples with Help"})
    EXPECT_TRUE(Shown(text)) << text;
  EXPECT_FALSE(Shown("Congratulations!"));
  // Back at the mode menu.
  EXPECT_NE(ScreenAfter("Nice try!").find("C. Practice"), std::string::npos);
  ExpectRecord(2, 1, tried, 1, true);
}

TEST_F(LessonRunTest, APracticeReplacesTheLastOneOfTheTopicEvenWhenLower) {
  Dealer dealer(kStart);
  const Dealer::Problem first = dealer.Next();
  const int g1 = lessons::Gcd(static_cast<std::int16_t>(first.first + first.second), first.den);
  Dealer::Skip(1);  // "That's the way!"
  const Dealer::Problem second = dealer.Next();
  const int g2 = lessons::Gcd(static_cast<std::int16_t>(second.first + second.second), second.den);
  // 100 on one problem, back to the topics, then the same topic with both entries wrong.
  Run(std::string(kSignIn) + "a1c" + Number(first.den / g1) + Number((first.first + first.second) / g1) +
      "{esc}{space}a1c" + Number(99) + Number(99) + "n{esc}{space}" + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  EXPECT_TRUE(Shown("John, your score of 100%,"));
  EXPECT_TRUE(Shown("Your performance, John,"));
  ExpectRecord(1, 1, g2 > 1 ? 4 : 2, 0, true);
}

TEST_F(LessonRunTest, ExamplesWithHelpAnsweredWrongSendsBackToTheDemonstration) {
  Dealer dealer(kStart);
  const Dealer::Problem p = dealer.Next();
  const int g = lessons::Gcd(static_cast<std::int16_t>(p.first + p.second), p.den);
  std::string keys = std::string(kSignIn) + "a1b" + Number(99);
  if (g > 1) keys += "{space}" + Number(99) + "{space}" + Number(99);  // the reduction, wrong twice
  Run(keys + "{esc}{space}" + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  for (const char* text : {"The denominators are alike.", "Add the numerators.", "That's how we do it", "Nice try!",
                           "Your performance, John,", "suggests that you may", "want to try the", "Demonstration"})
    EXPECT_TRUE(Shown(text)) << text;
  EXPECT_NE(ScreenAfter("Nice try!").find("B. Examples with Help"), std::string::npos);
  ExpectRecord(1, 1, 0, 0, false);  // only Practice is kept
}

TEST_F(LessonRunTest, ExamplesWithHelpAnsweredRightSuggestsPractice) {
  Dealer dealer(kStart);
  const Dealer::Problem p = dealer.Next();
  const int k = lessons::Gcd(p.first, p.den);
  std::string keys = std::string(kSignIn) + "b1b" + Number(p.first);
  if (k > 1) keys += "{space}" + Number(p.den / k) + Number(p.first / k);
  Run(keys + "{esc}{space}" + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  for (const char* text :
       {"Subtract the numerators.", "Congratulations!", "John, your score of 100%,", "ready to try the", "Practice"})
    EXPECT_TRUE(Shown(text)) << text;
  EXPECT_NE(ScreenAfter("Congratulations!").find("A. Demonstration"), std::string::npos);
}

TEST_F(LessonRunTest, ADemonstrationEndsWithTheNudgeTowardsExamplesWithHelp) {
  Dealer dealer(kStart);
  const Dealer::Problem p = dealer.Next();
  const int k = lessons::Gcd(p.first, p.den);
  Run(std::string(kSignIn) + "b1a" + (k > 1 ? "{space}" : "") + "{esc}{space}" + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  EXPECT_TRUE(Shown("Example 1"));
  EXPECT_TRUE(Shown("SPACEBAR for next example, ESC to menu"));
  EXPECT_TRUE(Shown("That's how we do it"));
  for (const char* text : {"Now that you've seen the", "why not give the", "a try?", "Press any Key"})
    EXPECT_TRUE(Shown(text)) << text;
  EXPECT_FALSE(Shown("Nice try!"));
  EXPECT_NE(ScreenAfter("a try?").find("A. Demonstration"), std::string::npos);
}

TEST_F(LessonRunTest, APupilSignedInAgainInCapitalsIsFoundAndAddressedAsTyped) {
  Run(std::string(kSignIn) + "a1" + kQuitFromModes);
  ASSERT_EQ(run_.status, 0) << run_.output;
  Dealer dealer(kStart);
  const Dealer::Problem p = dealer.Next();
  const int g = lessons::Gcd(static_cast<std::int16_t>(p.first + p.second), p.den);
  Run("1JOHN{enter}SMITH{enter}a1c" + Number(p.den / g) + Number((p.first + p.second) / g) + "{esc}{space}" +
      kQuitFromTopics);
  EXPECT_EQ(run_.status, 0) << run_.output;
  EXPECT_TRUE(Shown("JOHN, your score of 100%,"));
  ExpectRecord(1, 1, 2, 2, true);  // one record, the names as first stored
}

TEST_F(LessonRunTest, NamesAreLettersOnlyAndAtMostFifteen) {
  Run(std::string("1mary-ann 2{enter}abcdefghijklmnopqrs{enter}a1") + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  const std::vector<std::uint8_t> file = StudentFile();
  ASSERT_EQ(file.size(), 160u);
  const std::string last(file.begin(), file.begin() + 16), first(file.begin() + 16, file.begin() + 32);
  EXPECT_EQ(last, std::string("Abcdefghijklmno") + '\0');
  EXPECT_EQ(first, std::string("Maryann") + std::string(9, '\0'));
}

TEST_F(LessonRunTest, AStudentFileWithBadRecordsKeepsThemAndDropsTheFragment) {
  // A record whose names fill their 16 bytes, then 70 bytes of a cut-off one.
  std::vector<std::uint8_t> bad(160, 0);
  std::fill(bad.begin(), bad.begin() + 32, 'Q');
  bad[96] = 7;
  std::vector<std::uint8_t> file = bad;
  file.insert(file.end(), 70, 'Z');
  {
    std::ofstream out(dir_ / "studat.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  Run(std::string(kSignIn) + "a1" + kQuitFromModes);
  EXPECT_EQ(run_.status, 0) << run_.output;
  const std::vector<std::uint8_t> after = StudentFile();
  ASSERT_EQ(after.size(), 320u);
  EXPECT_TRUE(std::equal(bad.begin(), bad.end(), after.begin())) << "the odd record is carried through as it is";
  EXPECT_EQ(std::string(after.begin() + 160, after.begin() + 165), "Smith");
}

TEST_F(LessonRunTest, AStudentFileThatCannotBeReadIsReportedAndTheLessonGoesOn) {
  fs::create_directories(dir_ / "studat.dat" / "inside");
  Dealer dealer(kStart);
  const Dealer::Problem p = dealer.Next();
  const int g = lessons::Gcd(static_cast<std::int16_t>(p.first + p.second), p.den);
  Run(std::string(kSignIn) + "a1c" + Number(p.den / g) + Number((p.first + p.second) / g) + "{esc}{space}" +
      kQuitFromTopics);  // a passed Practice goes back to the topics
  EXPECT_EQ(run_.status, 0) << run_.output;
  EXPECT_NE(run_.output.find("Unable to open file studat.\n"), std::string::npos) << run_.output;
  EXPECT_TRUE(Shown("John, your score of 100%,"));
  EXPECT_TRUE(fs::is_directory(dir_ / "studat.dat" / "inside"));
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_NE(entry.path().filename().string().rfind("STMP", 0), 0u) << entry.path();
}

}  // namespace
