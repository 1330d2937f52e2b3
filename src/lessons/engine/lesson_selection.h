// The lesson chosen last (its category, level and titles), which the records
// and the worksheets read too, and the three modes a lesson is given in.
#pragma once

#include <cstdint>

namespace lessons {

enum LessonMode : std::int16_t { kDemonstration = 0, kExamplesWithHelp = 1, kPractice = 2 };

extern std::int16_t currentCategory;
extern std::int16_t currentLevel;
extern char categoryTitle[32];
extern char levelTitle[32];
extern char topicTitle[32];
// The start state: no lesson chosen, the titles empty.
void ResetLessons();

// The topics and their categories are named in the catalogue.
extern const char* const LevelTitles[5];  // [level], 1-based
extern const char* const ModeNames[3];

}  // namespace lessons
