/*
 * Brings two fractions over their LCD: 1/4 and 1/6 give 12, with numerators 3 and 2.
 */
#include "lessons/engine/problem.h"

#include "lessons/engine/arithmetic.h"

namespace lessons {

OverLcd ToLcd(Fraction first, Fraction second) {
  OverLcd o{};
  Lcm(first.denominator, second.denominator, o.lcd);
  o.c1 = static_cast<std::int16_t>((o.lcd / first.denominator) * first.numerator);
  o.c2 = static_cast<std::int16_t>((o.lcd / second.denominator) * second.numerator);
  return o;
}

}  // namespace lessons
