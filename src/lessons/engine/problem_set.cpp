// The run of one lesson module: up to ten problems of the chosen topic, each
// posed by the engine and handed to the topic's walkthrough or Practice.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/practice_history.h"
#include "lessons/engine/topic.h"

namespace lessons {

namespace {

// "Example %d" (Demonstration) or "Problem %d" with problemIndex + 1, then
// half a second's pause.
void PutProblemHeading(LessonMode mode, std::int16_t problemIndex) {
  char heading[24];
  std::snprintf(heading, sizeof heading, "%s %d", mode == kDemonstration ? "Example" : "Problem", problemIndex + 1);
  gfx::PutText(3, 20, 2, heading);
  input::Delay(0.5f);
}

}  // namespace

int RunProblemSet(LessonModule& module, LessonMode mode, std::int16_t& tried) {
  module.lessonMode = mode;
  module.triedCounter = &tried;
  module.problemIndex = 0;
  int correct = 0;
  gfx::CopyPage(1, 0);
  DrawLessonTitle();
  const int topic = currentLevel - module.firstLevel;
  for (;;) {
    gfx::DrawBox(2, 4, 22, 35, 3);
    if (topic >= 0 && topic <= 1) correct += PoseProblem(module, *module.topicRoutines[topic], mode);
    ++module.problemIndex;
    char key;
    if (module.problemIndex < 10)
      key = BottomPrompt(
          mode > kDemonstration ? "SPACEBAR for next problem, ESC to menu" : "SPACEBAR for next example, ESC to menu",
          " \033");
    else
      key = BottomPrompt("SPACEBAR to continue", " ");
    if (key != ' ' || module.problemIndex >= 10) break;
  }
  // The count belongs to the caller's run; forget it once the run is over.
  module.triedCounter = nullptr;
  return correct;
}

int PoseProblem(LessonModule& module, const Topic& topic, LessonMode mode) {
  PutProblemHeading(mode, module.problemIndex);
  return PresentProblem(module, topic, topic.randomProblem(mode), mode);
}

int PresentProblem(LessonModule& module, const Topic& topic, const Problem& problem, LessonMode mode) {
  topic.showProblem(problem, mode);
  input::Delay(1);
  if (mode != kPractice) return topic.routines[mode > kExamplesWithHelp](module, problem, mode);
  // The answer is right when every entry counted right at its first try.
  const int triedBefore = module.triedCounter != nullptr ? *module.triedCounter : 0;
  practice_history::BeginAnswer();
  const int right = topic.routines[1](module, problem, mode);
  const int tried = (module.triedCounter != nullptr ? *module.triedCounter : 0) - triedBefore;
  practice_history::EndAnswer(problem, right == tried);
  return right;
}

void CountTried(LessonModule& module, int entries) {
  if (module.triedCounter != nullptr) *module.triedCounter = static_cast<std::int16_t>(*module.triedCounter + entries);
}

}  // namespace lessons
