// The lesson chosen last (its category, level and titles), which the records
// and the worksheets read too, and the three modes a lesson is given in.
#pragma once

#include <cstdint>

namespace gfx {
struct PopupWindow;
}

namespace lessons {

enum LessonMode : std::int16_t { kDemonstration = 0, kExamplesWithHelp = 1, kPractice = 2 };

// Everything of the lessons' that changes while the program runs (the five
// lesson modules keep their run's mode and counts beside it, and are put
// back with it).
struct LessonsState {
  std::int16_t currentCategory = 0;
  std::int16_t currentLevel = 0;
  char categoryTitle[32] = "";
  char levelTitle[32] = "";
  char topicTitle[32] = "";
  gfx::PopupWindow* bottomNote = nullptr;  // the note at the foot of the screen, while up
  char answerMark = '?';                   // over the answer as posed: "?", or a blank in Practice
  char lineBuffer[80] = "";                // the last line FormatLine made

  bool operator==(const LessonsState&) const = default;
};
extern LessonsState state;

inline std::int16_t& currentCategory = state.currentCategory;
inline std::int16_t& currentLevel = state.currentLevel;
inline char (&categoryTitle)[32] = state.categoryTitle;
inline char (&levelTitle)[32] = state.levelTitle;
inline char (&topicTitle)[32] = state.topicTitle;
// The start state: no lesson chosen, the titles empty, no module running.
void ResetLessons();

// The topics and their categories are named in the catalogue.
extern const char* const LevelTitles[5];  // [level], 1-based
extern const char* const ModeNames[3];

}  // namespace lessons
