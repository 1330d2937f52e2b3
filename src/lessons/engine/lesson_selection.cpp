#include "lessons/engine/lesson_selection.h"

#include <initializer_list>

#include "lessons/engine/lesson_modules.h"

namespace lessons {

LessonsState state;

void ResetLessons() {
  state = LessonsState{};
  for (LessonModule* module :
       {&addLikeFractions, &carryFractions, &subtractLikeFractions, &fromWholeFractions, &mixedNumerals}) {
    module->lessonMode = kDemonstration;
    module->problemIndex = 0;
    module->triedCounter = nullptr;
  }
}

const char* const TopicTable[4][5] = {
    {"", "", "", "", ""},
    {"", "Adding Like Fractions", "Adding Unlike Fractions", "Carrying Like Fractions", "Carrying Unlike Fractions"},
    {"", "Subtracting Like Fractions", "Subtracting Unlike Fractions", "Fractions from Whole Numbers",
     "Fractions from Mixed Numbers"},
    {"", "Adding Mixed Numbers", "Subtracting Mixed Numbers", "", ""},
};

const char* const CategoryTitles[4] = {"", "Adding Fractions", "Subtracting Fractions", "Mixed Numerals"};

const char* const LevelTitles[5] = {"", "(Rookie Level)", "(Semi-Pro Level)", "(Professional Level)",
                                    "(All Star Level)"};

const char* const ModeNames[3] = {"Demonstration", "Examples with Help", "Practice"};

}  // namespace lessons
