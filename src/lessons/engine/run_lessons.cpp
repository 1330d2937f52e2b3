// The road of one lesson: sign in, choose a topic and a mode, run it, score it.
#include "catalogue/topic_catalogue.h"
#include "graphics/graphics.h"
#include "lessons/engine/lesson_menus.h"
#include "lessons/engine/lesson_modules.h"
#include "lessons/engine/practice_history.h"
#include "platform/machine.h"
#include "records/student_record.h"

namespace lessons {

int RunLesson(LessonMode mode) {
  const dos::Date today = dos::Today();
  std::int16_t tried = 0;
  std::int16_t correct = 0;
  // The chosen topic's lesson module runs the lesson.
  if (const catalogue::TopicEntry* topic = catalogue::Find(currentCategory, currentLevel))
    correct = static_cast<std::int16_t>(RunProblemSet(ModuleOf(topic->module), mode, tried));
  if (mode == kPractice) {
    // The last Practice replaces the topic's counts; nothing is added up.
    records::StorePracticeResult(currentCategory, currentLevel, tried, correct, {today.year, today.day, today.month});
    practice_history::PracticeEnded(tried, correct);
  }
  if (tried < 1) return 0;
  return static_cast<std::int16_t>(correct * 100) / tried;
}

void RunLessons() {
  if (!records::state.pupilSignedIn) records::EnterPupilName();
  while (ChooseTopic()) {
    int lastScore = -1, lastMode = -1;
    for (char key; (key = ChooseMode(lastScore, lastMode)) != 'D';) {
      const auto mode = static_cast<LessonMode>(key - 'A');
      gfx::LoadPicture(1, "read_car.pcx");
      lastScore = RunLesson(mode);
      lastMode = mode;
    }
  }
}

}  // namespace lessons
