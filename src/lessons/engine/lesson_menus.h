// Lesson menus, the run of a lesson, scoring and the verdict.
#pragma once

#include <cstdint>

#include "lessons/engine/lesson_selection.h"

namespace lessons {

void RunLessons();
int ChooseTopic();
// lastScore and lastMode are -1 before the first run of a topic.
char ChooseMode(int lastScore, int lastMode);
int RunLesson(LessonMode mode);

}  // namespace lessons
