// Fraction arithmetic and the random problem generators.
#pragma once

#include <cstdint>

namespace lessons {

std::int16_t Gcd(std::int16_t a, std::int16_t b);
std::int16_t Lcm(std::int16_t a, std::int16_t b, std::int16_t& out);
void RandomFraction(std::int16_t& num, std::int16_t& den);
void RandomLikePair(std::int16_t& num1, std::int16_t& num2, std::int16_t& den);
void RandomLikeSum(std::int16_t& num1, std::int16_t& num2, std::int16_t& den);

}  // namespace lessons
