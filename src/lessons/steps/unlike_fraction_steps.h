// What adding and subtracting unlike fractions have in common: the problem
// over its LCD, the walkthrough that finds the LCD, converts both fractions,
// combines the numerators and reduces, and the Practice entry of the reduced
// answer. Each topic gives its own script: the sign, its texts and the few
// places where the two lessons speak differently.
#pragma once

#include <cstdint>

#include "lessons/engine/topic.h"

namespace lessons {

struct UnlikeScript {
  // Subtraction tells a wrong LCD in style 3 at column 6, restores the
  // converted numerators to style 3 once written, and Demonstration writes
  // them in style 1; addition restores them only before reducing.
  bool subtracting;
  const char* barLine;       // row 6 and row 10, centred on column 21
  const char* combineText;   // "Add the numerators."
  float pauseBeforeMarking;  // after combineText, before the numerators turn style 1
  float pauseAfterMarking;
  const char* shownCombined;  // Demonstration's worked line
  const char* askCombined;    // Examples with Help's prompt
  const char* fixCombined;    // the correction of a wrong entry
  std::int16_t forgotStyle;   // "You forgot to reduce."
};

// The two fractions over their LCD; `combined` is c1 + c2 or c1 − c2, reduced by g.
struct UnlikeNumbers {
  Fraction first, second;
  std::int16_t lcd, c1, c2, combined;
  std::int16_t g, reducedNumerator, reducedDenominator;
};
UnlikeNumbers WorkOutUnlike(const UnlikeScript& script, const Problem& problem);

// The problem as posed: both fractions, the bars and, in Practice, the answer bar.
void DrawUnlikeProblem(const UnlikeScript& script, const UnlikeNumbers& numbers, bool practice);
void ShowUnlikeProblem(const UnlikeScript& script, const Problem& problem, LessonMode mode);

int WorkUnlikeFractions(LessonModule& module, const UnlikeScript& script, const Problem& problem, LessonMode mode);
int PracticeUnlikeFractions(LessonModule& module, const UnlikeScript& script, const Problem& problem);

}  // namespace lessons
