// Practice on a fraction that the pupil types in lowest terms, as the
// lessons on like and unlike fractions take it: the denominator, then the
// numerator, and what the pupil is told about them.
#pragma once

#include <cstdint>

#include "lessons/engine/topic.h"

namespace lessons {

// The answer in lowest terms, and the same fraction unreduced, whose parts
// still count as right.
struct ReducedAnswer {
  int num, den;
  int unreducedNum, unreducedDen;
  int divisor;  // the common divisor; 1 when nothing to reduce
};

// Where a lesson takes the answer and how it counts it.
struct ReducedEntry {
  std::uint8_t fieldColumn;  // the fields: the denominator on row 7, the numerator on row 5
  std::uint8_t blankColumn;  // where blanks cover a field's " ? " or entry
  bool blanksBeforeEntry;    // the " ? " covered before each entry
  // Every wrong entry of an answer that reduces costs a try more; else only
  // the unreduced value does.
  bool everyWrongEntryCosts;
  std::int16_t forgotStyle;  // "You forgot to reduce."
};

// "Enter a reduced fraction:", the denominator and the numerator, each judged
// as typed; then "That's the way!", "You forgot to reduce.", or the wrong
// entries marked and the offer to show the problem. When the pupil takes the
// offer, the working area is cleared for the walkthrough (a problem that
// reduces is then to be drawn again by the caller) and `show` is set.
// Returns the right entries.
int PracticeReducedFraction(LessonModule& module, const ReducedEntry& entry, const ReducedAnswer& answer, bool& show);

}  // namespace lessons
