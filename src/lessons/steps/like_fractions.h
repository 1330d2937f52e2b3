// What adding and subtracting like fractions share: the walkthrough around
// the topic's own steps, with the reduction of the answer, and Practice,
// where the pupil types the reduced answer, denominator first, and may then
// watch the problem worked.
#pragma once

#include <cstdint>

#include "lessons/engine/topic.h"
#include "lessons/steps/reduced_fraction_practice.h"

namespace lessons {

// What a like-fraction topic gives the shared walkthrough and Practice.
struct LikeTopic {
  ReducedAnswer (*answer)(const Problem& problem);
  // The problem as posed in the mode, every column moved left by the shift.
  void (*drawProblem)(const Problem& problem, int shift, LessonMode mode);
  // The walkthrough's own steps up to the combined numerator; returns the
  // pupil's last entry (-1 in Demonstration) and adds to right.
  std::int32_t (*combineNumerators)(LessonModule& module, const Problem& problem, int shift, LessonMode mode,
                                    int& right);
  // The walkthrough's own lead-in to reducing, when the answer needs it.
  void (*leadIntoReducing)(const Problem& problem);
  bool paddedAnswer;         // the reduced answer drawn with PutPadded
  std::int16_t forgotStyle;  // "You forgot to reduce."
};

// The shift of the walkthrough's layout: 4 columns left when the answer
// reduces, so that "=" and the reduced fraction find room at column 32.
int LikeShift(const ReducedAnswer& answer);

// The problem as posed: shifted for the walkthrough, as it stands in Practice.
void ShowLikeProblem(const LikeTopic& topic, const Problem& problem, LessonMode mode);

// The topic's steps, then the reduced answer shown (Demonstration) or asked
// for, denominator first (Examples with Help), and "That's how we do it!"
// unless the pupil typed it. Returns the right entries.
int WorkLikeFractions(LessonModule& module, const LikeTopic& topic, const Problem& problem, LessonMode mode);

// Enter the denominator, then the numerator; praise, "You forgot to reduce.",
// or the wrong entries marked and the offer to show the problem. Returns the
// right entries.
int PracticeLikeFractions(LessonModule& module, const LikeTopic& topic, const Problem& problem);

}  // namespace lessons
