// The random problems of the topics beyond the like fractions, each drawn
// as its lesson poses it (the draws in the same order), so that a problem
// can be drawn again from a seeded generator.
#pragma once

#include <cstdint>

namespace AddLikeFractions {
// u/d1 + v/d2: unlike denominators, a proper sum over the LCD.
void DrawUnlikeSum(std::int16_t& u, std::int16_t& d1, std::int16_t& v, std::int16_t& d2);
}  // namespace AddLikeFractions

namespace SubtractLikeFractions {
// a1/d1 − a2/d2: unlike denominators, the first the larger.
void DrawUnlikeDifference(std::int16_t& a1, std::int16_t& d1, std::int16_t& a2, std::int16_t& d2);
}  // namespace SubtractLikeFractions

namespace CarryFractions {
// a/d + b/d of at least 1; more than 1 in Practice, whose answer always has a remainder.
void DrawLikeCarry(int mode, std::int16_t& a, std::int16_t& b, std::int16_t& d);
// a/p + b/q, unlike, more than 1, the sum over the LCD in lowest terms.
void DrawUnlikeCarry(std::int16_t& a, std::int16_t& p, std::int16_t& b, std::int16_t& q);
}  // namespace CarryFractions

namespace FromWholeFractions {
// 1 − n/d.
void DrawFromWhole(std::int16_t& n, std::int16_t& d);
// w a1/d1 − a2/d2: unlike, c1 + c2 above the LCD and prime to it; w 1 to 9 (10 rarely).
void DrawFromMixed(std::int16_t& w, std::int16_t& a1, std::int16_t& d1, std::int16_t& a2, std::int16_t& d2);
}  // namespace FromWholeFractions

namespace MixedNumerals {
// w1 a1/d1 + w2 a2/d2: whole numbers adding to 8 at most, unlike fractions adding to more than 1.
void DrawMixedSum(std::int16_t& w1, std::int16_t& a1, std::int16_t& d1, std::int16_t& w2, std::int16_t& a2,
                  std::int16_t& d2);
// w1 a1/d1 − w2 a2/d2: w1 > w2, unlike fractions whose converted numerators add to more than the LCD.
void DrawMixedDifference(std::int16_t& w1, std::int16_t& a1, std::int16_t& d1, std::int16_t& w2, std::int16_t& a2,
                         std::int16_t& d2);
}  // namespace MixedNumerals

namespace lessons {
// The numerators of u/d1 and v/d2 over their LCD.
struct OverLcd {
  std::int16_t lcd, c1, c2;
};
OverLcd ToLcd(std::int16_t u, std::int16_t d1, std::int16_t v, std::int16_t d2);
}  // namespace lessons

// A given problem posed as the lesson poses a drawn one (after the heading):
// written where the walkthrough and Practice read it, drawn, and worked or
// practised for the mode. Each returns the count of right entries.
namespace AddLikeFractions {
int PresentAddingUnlike(int mode, std::int16_t u, std::int16_t d1, std::int16_t v, std::int16_t d2);
}
namespace SubtractLikeFractions {
int PresentSubtractingUnlike(int mode, std::int16_t a1, std::int16_t d1, std::int16_t a2, std::int16_t d2);
}
namespace CarryFractions {
int PresentCarryingLike(int mode, std::int16_t a, std::int16_t b, std::int16_t d);
int PresentCarryingUnlike(int mode, std::int16_t a, std::int16_t p, std::int16_t b, std::int16_t q);
}  // namespace CarryFractions
namespace FromWholeFractions {
int PresentFromWhole(int mode, std::int16_t n, std::int16_t d);
int PresentFromMixed(int mode, std::int16_t w, std::int16_t a1, std::int16_t d1, std::int16_t a2, std::int16_t d2);
}  // namespace FromWholeFractions
namespace MixedNumerals {
int PresentAddingMixed(int mode, std::int16_t w1, std::int16_t a1, std::int16_t d1, std::int16_t w2, std::int16_t a2,
                       std::int16_t d2);
int PresentSubtractingMixed(int mode, std::int16_t w1, std::int16_t a1, std::int16_t d1, std::int16_t w2,
                            std::int16_t a2, std::int16_t d2);
}  // namespace MixedNumerals
