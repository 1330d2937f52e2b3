// The category, level and mode menus, and the verdict shown on coming back
// from a run.
#include <cstdio>

#include "catalogue/topic_catalogue.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/lesson_menus.h"
#include "records/student_record.h"

namespace lessons {

namespace {

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void ShowBackdrop(std::uint8_t logoY) {
  gfx::CopyPage(2, 0);
  gfx::PutShape(gfx::logoSlot, 8, logoY);
}

// Cuts a title to 31 characters. The 32 is the size of the three title arrays and must change with
// them.
void CopyTitle(char* title, const char* text) { std::snprintf(title, 32, "%s", text); }

// The four-row verdict text, by the first rule that holds.
struct Verdict {
  const char* row19;
  const char* row20;
  // The suggestion itself: a mode, a topic or another disk.
  const char* row22;
};

// lastMode must be 1 or 2, since a score below the pass mark points one mode back: Practice (2)
// gives ModeNames[1], "Examples with Help", and Examples with Help (1) gives "Demonstration".
// ChooseMode keeps other values out.
Verdict JudgeScore(int score, int lastMode) {
  if (score < records::kPassingScore) return {"suggests that you may", "want to try the", ModeNames[lastMode - 1]};
  if (lastMode == kExamplesWithHelp) return {"suggests that you are", "ready to try the", "Practice"};
  // After a passed Practice: the next topic, as the teacher's class view says it too.
  const records::PracticeVerdict practice =
      records::VerdictAfterPractice(records::TopicIndex(currentCategory, currentLevel), score);
  // A negative nextTopic means there is no further topic to name.
  if (practice.nextTopic < 0) return {"suggests that you are", "ready to try", "another disk."};
  return {"suggests that you are", "ready to try", records::TopicName(practice.nextTopic)};
}

// The rows read on as one sentence into the verdict's. From 80 the heading congratulates, and
// below 50 the number is left out, so 45 gives "Nice try!" and "Your performance, Ann,". The
// suggestion follows kPassingScore, not these two limits.
void ShowVerdict(int score, int lastMode) {
  gfx::PopupWindow* window = gfx::OpenWindow(15, 4, 24, 35, 1);
  gfx::PutText(16, 20, 1, score >= 80 ? "Congratulations!" : "Nice try!");
  char line[48];
  if (score >= 50)
    std::snprintf(line, sizeof line, "%s, your score of %d%%,", records::state.pupilFirstName, score);
  else
    std::snprintf(line, sizeof line, "Your performance, %s,", records::state.pupilFirstName);
  gfx::PutText(18, 20, 3, line);
  const Verdict verdict = JudgeScore(score, lastMode);
  gfx::PutText(19, 20, 3, verdict.row19);
  gfx::PutText(20, 20, 3, verdict.row20);
  gfx::PutText(22, 20, 1, verdict.row22);
  input::PromptKey(20, " Press any Key ", "", 2, 0);
  gfx::CloseWindow(window);
}

// Takes the place of a verdict after a Demonstration, which ChooseMode does not judge.
void ShowDemonstrationNudge() {
  gfx::PopupWindow* window = gfx::OpenWindow(12, 4, 24, 35, 1);
  gfx::PutText(14, 20, 3, "Now that you've seen the");
  gfx::PutText(16, 20, 1, "Demonstration");
  gfx::PutText(18, 20, 3, "why not give the");
  gfx::PutText(20, 20, 1, "Examples with Help");
  gfx::PutText(22, 20, 3, "a try?");
  input::PromptKey(20, " Press any Key ", "", 2, 0);
  gfx::CloseWindow(window);
}

}  // namespace

// Returns 1 once the category, the level and their titles are set, and 0 on D. After D the level
// and titles keep their old values but currentCategory holds 4, so callers must go by the result.
int ChooseTopic() {
  ShowBackdrop(62);
  gfx::PopupWindow* window = gfx::OpenWindow(14, 2, 24, 37, 1);
  // The window holds the three categories, A to C, and D to go back.
  static_assert(catalogue::kCategoryCount == 3, "the category menu lists three categories");
  char line[32];
  for (int category = 1; category <= catalogue::kCategoryCount; ++category) {
    // Padding the title to 21 makes the entry 24 characters wide, like the D line below, so the
    // centred rows start in the same column.
    std::snprintf(line, sizeof line, "%c. %-21s", 'A' + category - 1, catalogue::CategoryOf(category)->title);
    gfx::PutText(static_cast<std::uint8_t>(14 + 2 * category), 20, 3, line);
  }
  gfx::PutText(22, 20, 3, "D. Return to Main Menu  ");
  char key = UpperCase(input::PromptKey(20, "Make selection (A, B, C, or D)", "AaBbCcDd", 2, 0));
  currentCategory = static_cast<std::int16_t>(key - 'A' + 1);
  gfx::CloseWindow(window);
  if (currentCategory == 4) return 0;
  CopyTitle(categoryTitle, catalogue::CategoryOf(currentCategory)->title);

  // The level menu stands on the window's bottom row and grows upwards.
  const int levels = catalogue::LevelsOf(currentCategory);
  ShowBackdrop(static_cast<std::uint8_t>(86 - 8 * levels));
  // Each further level lifts the window's top by two rows, and the logo above by 8 pixels: two
  // levels give top 14, four give top 10.
  const int top = 18 - 2 * levels;
  window = gfx::OpenWindow(top, 2, 24, 37, 1);
  static const char* const kLevelEntries[5] = {"", "1. Level 1           ", "2. Level 2           ",
                                               "3. Level 3           ", "4. Level 4           "};
  // The array starts zero-filled, so the key set stays terminated as digits are added, "1234" for
  // four levels. kLevelEntries and LevelTitles have no entry past level 4.
  char keys[8] = "";
  for (int level = 1; level <= levels; ++level) {
    const std::uint8_t row = static_cast<std::uint8_t>(top + 2 + 3 * (level - 1));
    gfx::PutText(row, 16, 3, kLevelEntries[level]);
    gfx::PutTextAt(static_cast<std::uint8_t>(row + 1), 9, 1, catalogue::Find(currentCategory, level)->name);
    keys[level - 1] = static_cast<char>('0' + level);
  }
  char prompt[32];
  std::snprintf(prompt, sizeof prompt, " Make selection (1-%d) ", levels);
  currentLevel = static_cast<std::int16_t>(input::PromptKey(20, prompt, keys, 2, 0) - '0');
  CopyTitle(levelTitle, LevelTitles[currentLevel]);
  CopyTitle(topicTitle, catalogue::Find(currentCategory, currentLevel)->name);
  gfx::CloseWindow(window);
  return 1;
}

char ChooseMode(int lastScore, int lastMode) {
  ShowBackdrop(66);
  // Rewritten every time the menu is reached, so a finished Practice is on
  // disk before its verdict shows.
  records::SaveStudentRecord();
  // Before the first run both values are -1, so neither window opens and the menu follows at once.
  if (lastScore >= 0 && lastMode >= kExamplesWithHelp)
    ShowVerdict(lastScore, lastMode);
  else if (lastMode == kDemonstration)
    ShowDemonstrationNudge();
  // After its verdict, a Practice of 80 or more skips the menu and gives the same answer as
  // choosing the main menu.
  if (lastScore >= 80 && lastMode == kPractice) return 'D';

  gfx::PopupWindow* window = gfx::OpenWindow(14, 2, 24, 37, 1);
  gfx::PutText(16, 20, -3, "A. Demonstration       ");
  gfx::PutText(18, 20, -3, "B. Examples with Help  ");
  gfx::PutText(20, 20, -3, "C. Practice            ");
  gfx::PutText(22, 20, -3, "D. Return to Main Menu ");
  char key = UpperCase(input::PromptKey(20, " Make selection (A, B, C, or D) ", "AaBbCcDd", 2, 0));
  gfx::CloseWindow(window);
  return key;
}

}  // namespace lessons
