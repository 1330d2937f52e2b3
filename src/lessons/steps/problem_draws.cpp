#include "lessons/steps/problem_draws.h"

#include "lessons/engine/arithmetic.h"
#include "lessons/engine/lesson_menus.h"
#include "base/random.h"

namespace lessons {

OverLcd ToLcd(std::int16_t u, std::int16_t d1, std::int16_t v, std::int16_t d2) {
  OverLcd o{};
  Lcm(d1, d2, o.lcd);
  o.c1 = static_cast<std::int16_t>((o.lcd / d1) * u);
  o.c2 = static_cast<std::int16_t>((o.lcd / d2) * v);
  return o;
}

namespace {

// Two fractions drawn together, again and again until the pair is accepted.
template <typename Accept>
void DrawFractionPair(std::int16_t& u, std::int16_t& d1, std::int16_t& v, std::int16_t& d2, Accept accept) {
  for (;;) {
    RandomFraction(u, d1);
    RandomFraction(v, d2);
    if (d1 != d2 && accept(ToLcd(u, d1, v, d2))) return;
  }
}

// 1 to 9, and 10 only when the draw is 32767.
std::int16_t RandomWholeNumber() { return static_cast<std::int16_t>(1 + 9 * base::Random() / base::kRandomMax); }

}  // namespace
}  // namespace lessons

using lessons::DrawFractionPair;
using lessons::OverLcd;
using lessons::RandomWholeNumber;

namespace AddLikeFractions {
void DrawUnlikeSum(std::int16_t& u, std::int16_t& d1, std::int16_t& v, std::int16_t& d2) {
  DrawFractionPair(u, d1, v, d2, [](const OverLcd& o) { return o.c1 + o.c2 < o.lcd; });
}
}  // namespace AddLikeFractions

namespace SubtractLikeFractions {
void DrawUnlikeDifference(std::int16_t& a1, std::int16_t& d1, std::int16_t& a2, std::int16_t& d2) {
  DrawFractionPair(a1, d1, a2, d2, [](const OverLcd& o) { return o.c1 >= o.c2; });
}
}  // namespace SubtractLikeFractions

namespace CarryFractions {
void DrawLikeCarry(int mode, std::int16_t& a, std::int16_t& b, std::int16_t& d) {
  do {
    lessons::RandomLikePair(a, b, d);
  } while (mode > lessons::kExamplesWithHelp ? a + b <= d : a + b < d);
}

void DrawUnlikeCarry(std::int16_t& a, std::int16_t& p, std::int16_t& b, std::int16_t& q) {
  DrawFractionPair(a, p, b, q, [](const OverLcd& o) {
    const auto s = static_cast<std::int16_t>(o.c1 + o.c2);
    return s > o.lcd && lessons::Gcd(s, o.lcd) == 1;
  });
}
}  // namespace CarryFractions

namespace FromWholeFractions {
void DrawFromWhole(std::int16_t& n, std::int16_t& d) { lessons::RandomFraction(n, d); }

void DrawFromMixed(std::int16_t& w, std::int16_t& a1, std::int16_t& d1, std::int16_t& a2, std::int16_t& d2) {
  DrawFractionPair(a1, d1, a2, d2, [](const OverLcd& o) {
    const auto n = static_cast<std::int16_t>(o.c1 + o.c2);
    return n > o.lcd && lessons::Gcd(n, o.lcd) == 1;
  });
  w = RandomWholeNumber();
}
}  // namespace FromWholeFractions

namespace MixedNumerals {
void DrawMixedSum(std::int16_t& w1, std::int16_t& a1, std::int16_t& d1, std::int16_t& w2, std::int16_t& a2,
                  std::int16_t& d2) {
  do {
    w1 = RandomWholeNumber();
    w2 = RandomWholeNumber();
  } while (w1 + w2 > 8);
  DrawFractionPair(a1, d1, a2, d2, [](const OverLcd& o) { return o.c1 + o.c2 > o.lcd; });
}

void DrawMixedDifference(std::int16_t& w1, std::int16_t& a1, std::int16_t& d1, std::int16_t& w2, std::int16_t& a2,
                         std::int16_t& d2) {
  do {
    w1 = RandomWholeNumber();
    w2 = RandomWholeNumber();
  } while (w1 <= w2);
  DrawFractionPair(a1, d1, a2, d2, [](const OverLcd& o) { return o.c1 + o.c2 > o.lcd; });
}
}  // namespace MixedNumerals
