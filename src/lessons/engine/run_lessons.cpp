// The road of one lesson: sign in, choose a topic and a mode, run it, score it.
#include "graphics/graphics.h"
#include "lessons/engine/lesson_menus.h"
#include "lessons/engine/lesson_modules.h"
#include "platform/machine.h"
#include "records/student_record.h"

namespace lessons {

namespace {

using CategoryRunner = int (*)(LessonMode mode, std::int16_t& tried);
constexpr CategoryRunner CategoryRunners[4] = {nullptr, AddingRunner, SubtractingRunner, MixedNumeralsRunner};

LessonModule* const AddingModules[2] = {&addLikeFractions, &carryFractions};
LessonModule* const SubtractingModules[2] = {&subtractLikeFractions, &fromWholeFractions};

// Levels 1 and 2 belong to the first module of the category, 3 and 4 to the second.
int RunModuleOfLevel(LessonModule* const (&modules)[2], LessonMode mode, std::int16_t& tried) {
  const int which = (currentLevel - 1) / 2;
  if (which < 0 || which > 1) return 0;
  return RunProblemSet(*modules[which], mode, tried);
}

}  // namespace

int AddingRunner(LessonMode mode, std::int16_t& tried) { return RunModuleOfLevel(AddingModules, mode, tried); }

int SubtractingRunner(LessonMode mode, std::int16_t& tried) {
  return RunModuleOfLevel(SubtractingModules, mode, tried);
}

int MixedNumeralsRunner(LessonMode mode, std::int16_t& tried) { return RunProblemSet(mixedNumerals, mode, tried); }

int RunLesson(LessonMode mode) {
  const dos::Date today = dos::Today();
  std::int16_t tried = 0;
  std::int16_t correct = 0;
  if (currentCategory >= 1 && currentCategory <= 3)
    correct = static_cast<std::int16_t>(CategoryRunners[currentCategory](mode, tried));
  if (mode == kPractice) {
    // The last Practice replaces the topic's counts; nothing is added up.
    records::StorePracticeResult(currentCategory, currentLevel, tried, correct, {today.year, today.day, today.month});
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
