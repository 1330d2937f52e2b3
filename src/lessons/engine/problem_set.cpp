// The run of one lesson module: up to ten problems of the chosen topic.
#include "graphics/graphics.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/lesson_menus.h"

namespace lessons {

int RunModuleProblemSet(LessonModule& module, int mode, std::int16_t& tried) {
  module.lessonMode = static_cast<std::int16_t>(mode);
  module.triedCounter = &tried;
  module.problemIndex = 0;
  int correct = 0;
  gfx::CopyPage(1, 0);
  DrawLessonTitle();
  const int topic = currentLevel - module.firstLevel;
  for (;;) {
    gfx::DrawBox(2, 4, 22, 35, 3);
    if (topic >= 0 && topic <= 1) correct += module.topicRoutines[topic](mode);
    ++module.problemIndex;
    char key;
    if (module.problemIndex < 10)
      key = BottomPrompt(mode > 0 ? "SPACEBAR for next problem, ESC to menu" : "SPACEBAR for next example, ESC to menu",
                         " \033");
    else
      key = BottomPrompt("SPACEBAR to continue", " ");
    if (key != ' ' || module.problemIndex >= 10) break;
  }
  // The count belongs to the caller's run; forget it once the run is over.
  module.triedCounter = nullptr;
  return correct;
}

}  // namespace lessons
