// The five lesson modules and their ten topics, and the drawing helpers the
// topics share.
//
// Each module keeps its own run state in `module` (mode, problems finished,
// the tried count of the run) and runs through lessons::RunModuleProblemSet;
// its TopicRoutines are module.topicRoutines, indexed by level minus
// module.firstLevel. A topic adds every compared entry to
// *module.triedCounter (CountTried) and returns the number it counts as right.
#pragma once

#include <cstdint>

#include "lessons/engine/lesson_menus.h"

namespace AddLikeFractions {  // category 1, levels 1 and 2
extern lessons::LessonModule module;
int RunProblemSet(int mode, std::int16_t& tried);
int PoseAddingLike(int mode);
int PoseAddingUnlike(int mode);
// Adding Like Fractions on a given problem a/d + b/d.
int WorkAddingLike(std::int16_t a, std::int16_t b, std::int16_t d, int mode);
int PracticeAddingLike(std::int16_t a, std::int16_t b, std::int16_t d, int mode);
}  // namespace AddLikeFractions

namespace CarryFractions {  // category 1, levels 3 and 4
extern lessons::LessonModule module;
int RunProblemSet(int mode, std::int16_t& tried);
int PoseCarryingLike(int mode);
int PoseCarryingUnlike(int mode);
}  // namespace CarryFractions

namespace SubtractLikeFractions {  // category 2, levels 1 and 2
extern lessons::LessonModule module;
int RunProblemSet(int mode, std::int16_t& tried);
int PoseSubtractingLike(int mode);
int PoseSubtractingUnlike(int mode);
// Subtracting Like Fractions on a given problem (p + q)/d - q/d.
int WorkSubtractingLike(std::int16_t p, std::int16_t q, std::int16_t d, int mode);
int PracticeSubtractingLike(std::int16_t p, std::int16_t q, std::int16_t d, int mode);
}  // namespace SubtractLikeFractions

namespace FromWholeFractions {  // category 2, levels 3 and 4
extern lessons::LessonModule module;
int RunProblemSet(int mode, std::int16_t& tried);
int PoseFromWhole(int mode);
int PoseFromMixed(int mode);
}  // namespace FromWholeFractions

namespace MixedNumerals {  // category 3, levels 1 and 2
extern lessons::LessonModule module;
int RunProblemSet(int mode, std::int16_t& tried);
int PoseAddingMixed(int mode);
int PoseSubtractingMixed(int mode);
}  // namespace MixedNumerals

namespace lessons {

// "Example %d" (Demonstration) or "Problem %d" with problemIndex + 1, centred
// on column 20 of row 3 in style 2, then half a second's pause.
void PutProblemHeading(int mode, std::int16_t problemIndex);

// A number as decimal text: centred on a column, starting at a column, or
// centred with a blank on each side (PutPadded) to cover a longer old number.
void PutNumber(std::uint8_t row, float column, std::int16_t style, int value);
void PutNumberAt(std::uint8_t row, std::uint8_t column, std::int16_t style, int value);
void PutPaddedNumber(std::uint8_t row, int column, std::int16_t style, int value);

// Formatted text (bounded to a line) centred on a column, or from a column.
void PutFormatted(std::uint8_t row, float column, std::int16_t style, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void PutFormattedAt(std::uint8_t row, std::uint8_t column, std::int16_t style, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Adds entries to the run's tried count (no-op outside a run).
void CountTried(LessonModule& module, int entries);

// The last steps of a like-fraction walkthrough: the reduced answer shown
// (Demonstration) or asked for, denominator first (Examples with Help; entry
// gets the last number typed). padded draws the shown values with PutPadded.
// Returns the right entries.
int ReduceLikeAnswer(LessonModule& module, int mode, int num, int den, bool padded, std::int32_t& entry);

// Practice on two like fractions (adding, subtracting): the problem as its
// topic draws and works it, and the answer it wants.
struct LikeProblem {
  std::int16_t first, second, den;
  void (*drawShifted)(std::int16_t first, std::int16_t second, std::int16_t den);  // for the walkthrough
  int (*work)(std::int16_t first, std::int16_t second, std::int16_t den, int mode);
};
struct LikeAnswer {
  int num, den;                    // in lowest terms
  int unreducedNum, unreducedDen;  // still counted right
  int divisor;                     // the common divisor; 1 when nothing to reduce
};
// Enter the denominator, then the numerator; praise, "You forgot to reduce."
// in forgotStyle, or the wrong entries marked and the offer to show the
// problem. Returns the right entries.
int PracticeLikeFractions(LessonModule& module, const LikeProblem& problem, const LikeAnswer& answer,
                          std::int16_t forgotStyle);

}  // namespace lessons
