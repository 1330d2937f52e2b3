// A problem of the lessons: two operands, each a mixed numeral whose whole
// number is 0 where the operand is a plain fraction. The numbers are 16-bit,
// as the lessons reckon them.
#pragma once

#include <cstdint>

namespace lessons {

struct Fraction {
  std::int16_t numerator, denominator;
};

struct MixedNumeral {
  std::int16_t whole;
  Fraction part;
};

struct Problem {
  MixedNumeral first, second;
};

// The numerators of two fractions over their LCD.
struct OverLcd {
  std::int16_t lcd, c1, c2;
};
OverLcd ToLcd(Fraction first, Fraction second);

}  // namespace lessons
