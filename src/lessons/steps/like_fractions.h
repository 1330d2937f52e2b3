// What adding and subtracting like fractions share: the reduction of the
// answer in the walkthrough, and Practice, where the pupil types the reduced
// answer, denominator first, and may then watch the problem worked.
#pragma once

#include <cstdint>

#include "lessons/engine/topic.h"

namespace lessons {

// The last steps of a like-fraction walkthrough: the reduced answer shown
// (Demonstration) or asked for, denominator first (Examples with Help; entry
// gets the last number typed). padded draws the shown values with PutPadded.
// Returns the right entries.
int ReduceLikeAnswer(LessonModule& module, LessonMode mode, int num, int den, bool padded, std::int32_t& entry);

// What a like-fraction topic gives its Practice: the problem drawn again in
// the layout of the walkthrough, the walkthrough, and the style of "You
// forgot to reduce."
struct LikeTopic {
  void (*drawShifted)(const Problem& problem);
  ProblemRoutine work;
  std::int16_t forgotStyle;
};
struct LikeAnswer {
  int num, den;                    // in lowest terms
  int unreducedNum, unreducedDen;  // still counted right
  int divisor;                     // the common divisor; 1 when nothing to reduce
};
// Enter the denominator, then the numerator; praise, "You forgot to reduce.",
// or the wrong entries marked and the offer to show the problem. Returns the
// right entries.
int PracticeLikeFractions(LessonModule& module, const LikeTopic& topic, const Problem& problem,
                          const LikeAnswer& answer);

}  // namespace lessons
