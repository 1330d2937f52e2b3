/*
 * Draws random operands and throws them away until the caller's test accepts them. The loops have
 * no limit, so a test that nothing can pass would never return.
 */
#include "lessons/steps/problem_draws.h"

#include "base/random.h"
#include "lessons/engine/arithmetic.h"

namespace lessons {

Problem RandomFractionPair(bool (*accept)(const OverLcd& overLcd)) {
  Problem p{};
  Fraction& first = p.first.part;
  Fraction& second = p.second.part;
  for (;;) {
    RandomFraction(first.numerator, first.denominator);
    RandomFraction(second.numerator, second.denominator);
    if (first.denominator != second.denominator && accept(ToLcd(first, second))) return p;
  }
}

// A draw of 16383 gives 1 + 4.49…, cut to 5.
std::int16_t RandomWholeNumber() { return static_cast<std::int16_t>(1 + 9 * base::Random() / base::kRandomMax); }

Problem RandomMixedPair(bool (*acceptWholes)(int w1, int w2)) {
  std::int16_t w1, w2;
  do {
    w1 = RandomWholeNumber();
    w2 = RandomWholeNumber();
  } while (!acceptWholes(w1, w2));
  // The sum must exceed one whole: 3/4 and 2/3 give 9 + 8 > 12 and pass, 1/4 and 2/3 give 11 and
  // are drawn again.
  Problem p = RandomFractionPair([](const OverLcd& o) { return o.c1 + o.c2 > o.lcd; });
  p.first.whole = w1;
  p.second.whole = w2;
  return p;
}

}  // namespace lessons
