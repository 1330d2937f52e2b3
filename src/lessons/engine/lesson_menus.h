// Lesson menus, the run of a lesson, scoring and the verdict.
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

extern const char* const TopicTable[4][5];      // [category][level], 1-based; empty texts beyond
extern const char* const CategoryTitles[4];     // [category], 1-based
extern const char* const LevelTitles[5];        // [level], 1-based
extern const char* const ModeNames[3];

void RunLessons();
int ChooseTopic();
char ChooseMode(int lastScore, int lastMode);
int RunLesson(int mode);
int AddingRunner(int mode, std::int16_t& tried);
int SubtractingRunner(int mode, std::int16_t& tried);

// The run of one lesson module: the same loop for every module, over the
// module's own run state and its two topics.
using PoseProblemRoutine = int (*)(int mode);
struct LessonModule {
  std::int16_t lessonMode;
  std::int16_t problemIndex;
  std::int16_t* triedCounter;
  int firstLevel;
  PoseProblemRoutine topicRoutines[2];
};
int RunModuleProblemSet(LessonModule& module, int mode, std::int16_t& tried);

}  // namespace lessons
