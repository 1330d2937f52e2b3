/*
 * Holds the current lesson choice and the text tables indexed by it. Category and level count from
 * 1, with 0 for no choice.
 */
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

// Row 0 and column 0 are blank fillers, so category and level index directly without subtracting
// 1.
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

// Unlike the other tables this one starts at 0, in the order of LessonMode.
const char* const ModeNames[3] = {"Demonstration", "Examples with Help", "Practice"};

}  // namespace lessons
