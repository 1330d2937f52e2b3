#include "lessons/engine/arithmetic.h"

#include "base/random.h"

namespace lessons {

namespace {

// Every range is the product with a fresh draw, divided by 32767 and
// truncated: the top value comes only with the draw 32767.
std::int16_t Draw(std::int32_t span) { return static_cast<std::int16_t>(span * base::Random() / base::kRandomMax); }

}  // namespace

// Counting down from the first argument: callers put the smaller number first.
std::int16_t Gcd(std::int16_t a, std::int16_t b) {
  std::int16_t d = a;
  while (d > 1 && (a % d != 0 || b % d != 0)) --d;
  return d;
}

std::int16_t Lcm(std::int16_t a, std::int16_t b, std::int16_t& out) {
  std::int16_t d = b;
  while (d > 1 && (b % d != 0 || a % d != 0)) --d;
  // A second argument below 1 has no multiple to offer; 0 rather than a
  // division by zero.
  out = d < 1 ? 0 : static_cast<std::int16_t>((b / d) * a);
  return out;
}

void RandomFraction(std::int16_t& num, std::int16_t& den) {
  for (;;) {
    den = static_cast<std::int16_t>(2 + Draw(8));
    num = static_cast<std::int16_t>(1 + Draw(den - 1));
    std::int16_t d = num;
    while (d > 1 && (num % d != 0 || den % d != 0)) --d;
    if (d <= 1) return;  // in lowest terms (num = den is caught as d = num)
  }
}

void RandomLikePair(std::int16_t& num1, std::int16_t& num2, std::int16_t& den) {
  do {
    RandomFraction(num1, den);
  } while (den == 2);
  num2 = static_cast<std::int16_t>(1 + Draw(den - 1));
}

void RandomLikeSum(std::int16_t& num1, std::int16_t& num2, std::int16_t& den) {
  den = static_cast<std::int16_t>(4 + Draw(14));
  num1 = static_cast<std::int16_t>(1 + Draw(den - 4));
  do {
    num2 = static_cast<std::int16_t>(1 + Draw(10));
  } while (num1 + num2 >= den);
}

}  // namespace lessons
