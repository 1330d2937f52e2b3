#include "lessons/engine/lesson_selection.h"

namespace lessons {

std::int16_t currentCategory = 0;
std::int16_t currentLevel = 0;
char categoryTitle[32] = "";
char levelTitle[32] = "";
char topicTitle[32] = "";

void ResetLessons() {
  currentCategory = 0;
  currentLevel = 0;
  categoryTitle[0] = levelTitle[0] = topicTitle[0] = '\0';
}

const char* const LevelTitles[5] = {"", "(Rookie Level)", "(Semi-Pro Level)", "(Professional Level)",
                                    "(All Star Level)"};

const char* const ModeNames[3] = {"Demonstration", "Examples with Help", "Practice"};

}  // namespace lessons
