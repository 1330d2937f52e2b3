// What adding and subtracting unlike fractions have in common: the problem
// over its LCD, the walkthrough that finds the LCD, converts both fractions,
// combines the numerators and reduces, and the Practice entry of the reduced
// answer. Each topic gives its own script: the sign, its texts and the few
// places where the two lessons speak differently.
#pragma once

#include <cstdint>

#include "lessons/engine/lesson_menus.h"

namespace lessons {

// u/d1 and v/d2 over their LCD; `combined` is c1 + c2 or c1 − c2, reduced by g.
struct UnlikeProblem {
  std::int16_t u, d1, v, d2;
  std::int16_t lcd, c1, c2, combined;
  std::int16_t g, reducedNumerator, reducedDenominator;
};

struct UnlikeScript {
  // Subtraction tells a wrong LCD in style 3 at column 6, restores the
  // converted numerators to style 3 once written, and Demonstration writes
  // them in style 1; addition restores them only before reducing.
  bool subtracting;
  const char* barLine;        // row 6 and row 10, centred on column 21
  const char* combineText;    // "Add the numerators."
  float pauseBeforeMarking;   // after combineText, before the numerators turn style 1
  float pauseAfterMarking;
  const char* shownCombined;  // Demonstration's worked line
  const char* askCombined;    // Examples with Help's prompt
  const char* fixCombined;    // the correction of a wrong entry
  std::int16_t forgotStyle;   // "You forgot to reduce."
};

// Works out the LCD, the converted numerators and the reduced answer.
UnlikeProblem MakeUnlikeProblem(const UnlikeScript& script, std::int16_t u, std::int16_t d1, std::int16_t v,
                                std::int16_t d2);

// The problem as posed: both fractions, the bars and, in Practice, the answer bar.
void DrawUnlikeProblem(const UnlikeScript& script, const UnlikeProblem& p, bool practice);

int WorkUnlikeFractions(LessonModule& module, const UnlikeScript& script, const UnlikeProblem& p, int mode);
int PracticeUnlikeFractions(LessonModule& module, const UnlikeScript& script, const UnlikeProblem& p);
// Poses the problem as the topic poses a drawn one: drawn, a pause, then the
// walkthrough (Demonstration, Examples with Help) or Practice.
int PresentUnlikeFractions(LessonModule& module, const UnlikeScript& script, const UnlikeProblem& p, int mode);

}  // namespace lessons
