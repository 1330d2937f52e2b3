/*
 * Holds the one state object the lessons share, and puts it, the open Practice answer and the
 * lesson modules back to their start.
 */
#include "lessons/engine/lesson_selection.h"

#include "lessons/engine/lesson_modules.h"
#include "lessons/engine/practice_history.h"

namespace lessons {

LessonsState state;

void ResetLessons() {
  // Assigned in place, so the references bound to its members stay valid.
  state = LessonsState{};
  practice_history::Reset();
  for (int id = 0; id < catalogue::kLessonModuleCount; ++id) {
    LessonModule& module = ModuleOf(static_cast<catalogue::LessonModuleId>(id));
    module.lessonMode = kDemonstration;
    module.problemIndex = 0;
    module.triedCounter = nullptr;
  }
}

const char* const LevelTitles[5] = {"", "(Rookie Level)", "(Semi-Pro Level)", "(Professional Level)",
                                    "(All Star Level)"};

const char* const ModeNames[3] = {"Demonstration", "Examples with Help", "Practice"};

}  // namespace lessons
