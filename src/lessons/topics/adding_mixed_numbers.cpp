// Module MixedNumerals, and its topic "Adding Mixed Numbers": both fractions
// over the LCD, the numerators and the whole numbers added, and the improper
// fraction carried into the whole number. The answer is shown, asked for
// and accepted in lowest terms on every path.
#include <cstring>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/mixed_numeral_steps.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace MixedNumerals {

using namespace lessons;

lessons::LessonModule module = {0, 0, nullptr, 1, {PoseAddingMixed, PoseSubtractingMixed}};
lessons::NumberSlot numberSlots[kNumberSlotCount];

int RunProblemSet(int mode, std::int16_t& tried) { return RunModuleProblemSet(module, mode, tried); }

namespace {

// Slots 8 and 9 of this topic: the sums of the whole numbers and of the numerators.
constexpr MixedSlot kSlotWholeSum = kSlotWholeAfter;
constexpr MixedSlot kSlotNumeratorSum = kSlotC1After;

int Slot(MixedSlot slot) { return SlotValue(numberSlots[slot]); }
const char* Text(MixedSlot slot) { return numberSlots[slot]; }

// The sum after carrying: W + 1 and r/L with r = N − L, in lowest terms.
struct CarriedSum {
  int whole, remainder, lcd, divisor, numerator, denominator;
};

CarriedSum Carry() {
  CarriedSum s{};
  s.lcd = Slot(kSlotLcd);
  s.remainder = Slot(kSlotNumeratorSum) - s.lcd;
  s.whole = Slot(kSlotWholeSum) + 1;
  s.divisor = Gcd(static_cast<std::int16_t>(s.remainder), static_cast<std::int16_t>(s.lcd));
  if (s.divisor < 1) s.divisor = 1;
  s.numerator = s.remainder / s.divisor;
  s.denominator = s.lcd / s.divisor;
  return s;
}

// The fraction simplified by the pupil: numerator over the crossed-out sum,
// denominator under the crossed-out LCD, whole number left of the crossed-out W.
int AskSimplified(const CarriedSum& s) {
  int right = 0;
  const std::int32_t num = AskNumberAt(15, "  Enter the numerator.", 8, 29);
  CountTried(module, 1);
  if (num == s.numerator) right += Praise(0, "", 0);
  const std::int32_t den = AskNumberAt(15, "  Enter the denominator.", 12, 29);
  CountTried(module, 1);
  if (den == s.denominator) right += Praise(0, "", 0);
  const std::int32_t whole = AskNumberAt(15, "  Enter the whole number.", 10, 25);
  CountTried(module, 1);
  if (whole == s.whole) right += Praise(0, "", 0);
  if (right == 3) {
    SayWithName(17, 20, 1, "That's the way!");
  } else {
    if (num != 0 && num != s.numerator) PutNumberAt(8, 29, 2, static_cast<int>(num));
    if (whole != 0 && whole != s.whole) PutNumberAt(10, 25, 2, static_cast<int>(whole));
    if (den != 0 && den != s.denominator) PutNumberAt(12, 29, 2, static_cast<int>(den));
  }
  PutNumber(5, 30, 3, s.numerator);
  PutNumber(7, 30, 3, s.denominator);
  PutNumber(6, 27, 3, s.whole);
  return right;
}

}  // namespace

int WorkAddingMixed(int mode) {
  const bool demonstration = mode == kDemonstration;
  const CarriedSum s = Carry();
  const char* w1 = Text(kSlotWhole);
  const char* w2 = Text(kSlotWhole2);
  int right = WorkToLcd(module, numberSlots, FormatLine(" %s \5\5\5 + %s \5\5\5 =    \5\5\5", w1, w2), mode, false);
  bool wholeWrong = false;

  PutWrapped(14, 1, "Add the numerators.");
  gfx::PutText(9, 21, 1, Text(kSlotC2));
  gfx::PutText(9, 13, 1, Text(kSlotC1));
  input::Delay(2);
  if (!demonstration) {
    const std::int32_t e = AskNumber(16, FormatLine(" %s + %s = ", Text(kSlotC1), Text(kSlotC2)));
    CountTried(module, 1);
    if (e == Slot(kSlotNumeratorSum)) {
      right += Praise(0, "", 0);
    } else {
      ClearEntryRow(16);
      gfx::PutText(16, 28, 2, FormatLine("%s + %s = %s", Text(kSlotC1), Text(kSlotC2), Text(kSlotNumeratorSum)));
    }
  }
  gfx::PutText(9, 30, 1, Text(kSlotNumeratorSum));
  PressAnyKey(14);

  PutWrapped(14, 1, "Add the whole numbers.");
  gfx::PutText(9, 30, 3, Text(kSlotNumeratorSum));
  gfx::PutText(9, 21, 3, Text(kSlotC2));
  gfx::PutText(9, 13, 3, Text(kSlotC1));
  gfx::PutText(10, 18, 1, w2);
  gfx::PutText(10, 10, 1, w1);
  if (demonstration) {
    gfx::PutText(9, 21, 3, Text(kSlotC2));
    gfx::PutText(9, 13, 3, Text(kSlotC1));
    gfx::PutText(10, 10, 1, w1);
  } else {
    right += AskWholeNumber(module, FormatLine(" %s + %s = ", w1, w2), Slot(kSlotWholeSum), wholeWrong);
  }
  gfx::PutText(10, 27, 1, Text(kSlotWholeSum));

  // Simplify: the fraction is more than one, so one whole is carried.
  PressAnyKey(14);
  gfx::PutText(10, 18, 3, w2);
  gfx::PutText(10, 10, 3, w1);
  gfx::PutText(10, 27, 3, Text(kSlotWholeSum));
  PutWrapped(13, 1, "Simplify:");
  CrossOut(218, 78, 210, 86);  // W
  CrossOut(246, 70, 230, 78);  // N
  if (!demonstration || s.divisor > 1) CrossOut(246, 86, 230, 94);  // the LCD, replaced when it is reduced
  if (demonstration) {
    // The new fraction complete in lowest terms: numerator above, and a
    // reduced denominator below the crossed-out LCD.
    PutNumber(8, 30, 1, s.numerator);
    if (s.divisor > 1) PutNumber(12, 30, 1, s.denominator);
    PutNumber(10, 26, 1, s.whole);
  } else {
    right += AskSimplified(s);
  }
  SayWithName(18, 20, 1, demonstration || wholeWrong ? "That's how we do it!" : "Wonderful!");
  return right;
}

int PracticeAddingMixed(int) {
  const CarriedSum s = Carry();
  const MixedAnswer answer = {static_cast<std::int16_t>(s.whole),       static_cast<std::int16_t>(s.numerator),
                              static_cast<std::int16_t>(s.denominator), static_cast<std::int16_t>(s.divisor),
                              static_cast<std::int16_t>(s.remainder),   static_cast<std::int16_t>(s.lcd)};
  return PracticeMixedNumeral(module, answer, WorkAddingMixed);
}

int PresentAddingMixed(int mode, std::int16_t w1, std::int16_t a1, std::int16_t d1, std::int16_t w2, std::int16_t a2,
                       std::int16_t d2) {
  const OverLcd o = ToLcd(a1, d1, a2, d2);
  std::memset(numberSlots, 0, sizeof numberSlots);
  const int values[11] = {w1, a1, d1, a2, d2, o.c1, o.c2, o.lcd, w1 + w2, o.c1 + o.c2, w2};
  for (int i = 0; i < 11; ++i) WriteSlot(numberSlots[i], values[i]);

  DrawMixedProblem(numberSlots, FormatLine(" %s \5\5\5 + %s \5\5\5  =   \5\5\5", Text(kSlotWhole), Text(kSlotWhole2)));
  input::Delay(1);
  using Handler = int (*)(int);
  static constexpr Handler kHandlers[2] = {WorkAddingMixed, PracticeAddingMixed};
  return kHandlers[mode > kExamplesWithHelp](mode);
}

int PoseAddingMixed(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t w1, a1, d1, w2, a2, d2;
  DrawMixedSum(w1, a1, d1, w2, a2, d2);
  return PresentAddingMixed(mode, w1, a1, d1, w2, a2, d2);
}

}  // namespace MixedNumerals
