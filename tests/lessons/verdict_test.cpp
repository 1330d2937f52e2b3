// The verdict on coming back to the mode menu, rule by rule.
#include <cstdio>
#include <string>

#include "front_ends/shared/glyph_sheet.h"
#include "lesson_screen_fixture.h"
#include "lessons/engine/lesson_menus.h"
#include "platform/machine_control.h"
#include "records/student_record.h"

namespace lessons_test {
namespace {

// The text read back on a row of the verdict window, inside its frame.
std::string RowText(const screen_reader::Reading& reading, int row) {
  // Phase 0 is tried first. Phase 4 is looked at when phase 0 gave nothing but blanks, and a row
  // that is blank in both gives an empty string.
  for (int phase : {0, 4}) {
    // Rows are counted in steps of 8, so row 16 is read at 128.
    std::string text = reading.Text(row * 8, phase);
    // Between the frame's columns 4 and 35 (bytes: the frame reads as ASCII '|').
    if (phase == 0 && text.size() >= 36) text = text.substr(5, 30);
    // Blanks are trimmed at both ends: text from position 7 to 12 gives a length of 12 - 7 + 1 =
    // 6.
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos) return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  return "";
}

// The arguments and the lesson that go in, the five rows expected in the window, and whether the
// mode menu comes up afterwards.
struct VerdictCase {
  int score, lastMode, category, level;
  std::vector<std::string> rows;  // rows 16, 18, 19, 20 and 22
  bool modeMenuFollows;
};

class VerdictTest : public LessonScreenTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTest, ShowsTheScoreAndRecommendsTheNextStep) {
  const VerdictCase& c = GetParam();
  std::string error;
  const screen_reader::Reader reader = runner::LoadGlyphSheetFile(CALCUVANE_BUILD_PAK "/font.pcx", error);
  ASSERT_TRUE(error.empty()) << error;
  std::snprintf(records::state.pupilFirstName, sizeof records::state.pupilFirstName, "Sally");
  // ChooseMode gets the score and the last mode as arguments, but the lesson reaches it through
  // these globals, so they must be set before the run.
  lessons::currentCategory = static_cast<std::int16_t>(c.category);
  lessons::currentLevel = static_cast<std::int16_t>(c.level);

  std::vector<std::string> verdict;
  // The rows are taken at the first blocking read, while the verdict waits for its key. Blank rows
  // are stored too, so the vector is filled after one pass and a later read, such as the mode
  // menu's, cannot add to it.
  machine_.Front().OnBlockingRead([&] {
    if (!verdict.empty()) return;
    const screen_reader::Reading reading = reader.Read(platform::RenderScreen());
    for (int row : {16, 18, 19, 20, 22}) verdict.push_back(RowText(reading, row));
  });
  char key = 0;
  // The space dismisses the verdict and the d answers the mode menu. Without a menu ChooseMode has
  // to come back with 'D' by itself, so the same key is expected either way.
  const int status =
      RunWithKeys(c.modeMenuFollows ? "{space}d" : "{space}", [&] { key = lessons::ChooseMode(c.score, c.lastMode); });
  EXPECT_EQ(status, 0) << (c.modeMenuFollows ? "the mode menu should follow" : "no mode menu should follow");
  EXPECT_EQ(key, 'D');
  EXPECT_EQ(verdict, c.rows);
}

// The pair 80 and 79 after mode 2 marks the lowest score that leads on to a new lesson, and there
// no menu follows. Level 4 of categories 1 and 2 moves on to the next category, while category 3
// ends at level 2 with another disk. At 49 the window leaves out the score.
INSTANTIATE_TEST_SUITE_P(
    Rules, VerdictTest,
    // clang-format off
    ::testing::Values(
        VerdictCase{80, 2, 1, 1,
                    {"Congratulations!", "Sally, your score of 80%,", "suggests that you are", "ready to try",
                     "Adding Unlike Fractions"},
                    false},
        VerdictCase{79, 2, 1, 1,
                    {"Nice try!", "Sally, your score of 79%,", "suggests that you may", "want to try the",
                     "Examples with Help"},
                    true},
        VerdictCase{50, 2, 2, 3,
                    {"Nice try!", "Sally, your score of 50%,", "suggests that you may", "want to try the",
                     "Examples with Help"},
                    true},
        VerdictCase{49, 1, 1, 1,
                    {"Nice try!", "Your performance, Sally,", "suggests that you may", "want to try the",
                     "Demonstration"},
                    true},
        VerdictCase{100, 1, 2, 2,
                    {"Congratulations!", "Sally, your score of 100%,", "suggests that you are", "ready to try the",
                     "Practice"},
                    true},
        VerdictCase{90, 2, 1, 4,
                    {"Congratulations!", "Sally, your score of 90%,", "suggests that you are", "ready to try",
                     "Subtracting Like Fractions"},
                    false},
        VerdictCase{85, 2, 2, 4,
                    {"Congratulations!", "Sally, your score of 85%,", "suggests that you are", "ready to try",
                     "Adding Mixed Numbers"},
                    false},
        VerdictCase{95, 2, 3, 1,
                    {"Congratulations!", "Sally, your score of 95%,", "suggests that you are", "ready to try",
                     "Subtracting Mixed Numbers"},
                    false},
        VerdictCase{80, 2, 3, 2,
                    {"Congratulations!", "Sally, your score of 80%,", "suggests that you are", "ready to try",
                     "another disk."},
                    false}));
// clang-format on

}  // namespace
}  // namespace lessons_test
