// What a screen reader hears of whole lessons (calcuvane-headless --spoken):
// the tutor's own screens in words, in the order a pupil meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_headless.h"

namespace {

using test_support::RunHeadless;
using test_support::TutorDirectory;

// Takes menu choice 1 and answers the two name entries, each closed by Enter; the lesson cases
// append their own keys to it.
constexpr const char* kSignIn = "1Ann{enter}Lee{enter}";

TEST(SpokenRun, SaysEachScreenItsProblemsAndVerdictsInOrder) {
  const struct {
    const char* name;
    std::string keys;
    std::vector<const char*> heard;  // each after the one before
  } cases[] = {
      {"main menu", "", {"1. Fraction Lessons\n", "5. Quit\n", "Make selection (1, 2, 3, 4, or 5)\n"}},
      {"signing in", "1Ann", {"First name:\n", "A\nn\nn\n"}},
      {"a demonstration",
       std::string(kSignIn) + "C1A",
       {"Adding Mixed Numbers\n", "Example 1\n", "1 and 4 over 9 plus 6 and 5 over 7 equals blank over blank\n",
        "The LCD is 63.\n"}},
      {"a correction",
       std::string(kSignIn) + "A1B1{enter}",
       {"4 over 12 plus 1 over 12 equals question mark over 12\n", "Add the numerators.\n", "1\n",
        "wrong, 4 plus 1 equals 5\n"}},
      {"typing and rubbing out", std::string(kSignIn) + "A1C13{bs}", {"1\n3\nrub out 3\n"}},
      {"a verdict",
       std::string(kSignIn) + "A1C12{enter}5{enter}{esc}",
       {"Enter the denominator.\n", "1\n2\n", "5\nThat's the way, Ann!\n", "your score of 100%,\n",
        "Adding Unlike Fractions\n"}},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so the spoken.txt read below belongs to this run.
    TutorDirectory dir;
    const auto spokenPath = dir.Path() / "spoken.txt";
    // No script here quits the tutor: the run ends at the read that finds no keys left, at once
    // for the empty script.
    const auto run = RunHeadless(dir.Path(), {"--keys", c.keys, "--spoken", spokenPath.string()});
    const std::string heard = dir.ReadFile("spoken.txt");
    std::size_t at = 0;
    for (const char* words : c.heard) {
      const std::size_t found = heard.find(words, at);
      // Has to stop the test: npos + 1 would wrap to 0 and restart the search at the top.
      ASSERT_NE(found, std::string::npos) << c.name << ": \"" << words << "\" after " << at << " in\n" << heard;
      // One past the match's start, not its end: the next phrase may overlap this one, but a
      // repeated phrase needs a second occurrence.
      at = found + 1;
    }
  }
}

}  // namespace
