// What the topics' random problems are drawn from beyond the like fractions:
// two fractions drawn together until the pair suits the topic, and a whole
// number. Each topic draws in the order it always has, so that a problem can
// be drawn again from a seeded generator.
#pragma once

#include <cstdint>

#include "lessons/engine/problem.h"

namespace lessons {

// Two fractions of unlike denominators, drawn again and again until the
// pair over its LCD is accepted; the whole numbers are 0.
Problem RandomFractionPair(bool (*accept)(const OverLcd& overLcd));

// 1 to 9, and 10 only when the draw is 32767.
std::int16_t RandomWholeNumber();

// Two mixed numerals: the whole numbers drawn again and again until the pair
// is accepted, then two fractions of unlike denominators whose numerators
// over the LCD add to more than it.
Problem RandomMixedPair(bool (*acceptWholes)(int w1, int w2));

}  // namespace lessons
