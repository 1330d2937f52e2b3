// Topic "Subtracting Mixed Numbers" of module MixedNumerals: both fractions
// over the LCD, one borrowed from the first whole number when its numerator
// is the smaller, then the numerators and the whole numbers subtracted. The
// answer's fraction is left as it is.
#include <cstring>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/mixed_numeral_steps.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace MixedNumerals {

using namespace lessons;

namespace {

int Slot(MixedSlot slot) { return SlotValue(numberSlots[slot]); }
const char* Text(MixedSlot slot) { return numberSlots[slot]; }

// The first numerator and whole number as they stand after any borrowing.
void PutFirstAfterBorrowing(bool borrowing, std::int16_t numeratorStyle, std::int16_t wholeStyle) {
  if (borrowing)
    gfx::PutText(8, 13, numeratorStyle, Text(kSlotC1After));
  else
    gfx::PutText(9, 13, numeratorStyle, Text(kSlotC1));
  gfx::PutText(10, borrowing ? 8 : 10, wholeStyle, Text(kSlotWholeAfter));
}

}  // namespace

int WorkSubtractingMixed(int mode) {
  const bool demonstration = mode == kDemonstration;
  const bool borrowing = Slot(kSlotC1) < Slot(kSlotC2);
  const int difference = Slot(kSlotC1After) - Slot(kSlotC2);
  const int whole = Slot(kSlotWholeAfter) - Slot(kSlotWhole2);
  int right = WorkToLcd(module, numberSlots,
                        FormatLine(" %s \5\5\5 - %s \5\5\5  =   \5\5\5", Text(kSlotWhole), Text(kSlotWhole2)), mode,
                        false);
  bool wholeWrong = false;

  if (borrowing) {
    ShowBorrowing(numberSlots);
    gfx::PutText(10, 8, 3, Text(kSlotWholeAfter));
  }
  PutWrapped(14, 1, "Subtract the numerators.");
  gfx::PutText(9, 21, 1, Text(kSlotC2));
  if (!borrowing) gfx::PutText(9, 13, 1, Text(kSlotC1));
  input::Delay(2);
  if (!demonstration) {
    const std::int32_t e = AskNumber(16, FormatLine(" %s - %s = ", Text(kSlotC1After), Text(kSlotC2)));
    CountTried(module, 1);
    if (e == difference) {
      right += Praise(0, "", 0);
    } else {
      ClearEntryRow(16);
      gfx::PutText(16, 28, 2, FormatLine("%s - %s = %d", Text(kSlotC1After), Text(kSlotC2), difference));
    }
  }
  PutNumber(9, 30, 1, difference);
  PressAnyKey(14);

  PutWrapped(14, 1, "Subtract the whole numbers.");
  PutNumber(9, 30, 3, difference);
  gfx::PutText(9, 21, 3, Text(kSlotC2));
  gfx::PutText(10, 18, 1, Text(kSlotWhole2));
  PutFirstAfterBorrowing(borrowing, 3, 1);
  if (demonstration) {
    gfx::PutText(9, 21, 3, Text(kSlotC2));
    PutFirstAfterBorrowing(borrowing, 3, 1);
  } else {
    right += AskWholeNumber(module, FormatLine(" %s - %s = ", Text(kSlotWholeAfter), Text(kSlotWhole2)), whole,
                            wholeWrong);
  }
  PutNumber(10, 27, 1, whole);
  SayWithName(18, 20, 1, demonstration || wholeWrong ? "That's how we do it!" : "Wonderful!");
  return right;
}

int PracticeSubtractingMixed(int) {
  const MixedAnswer answer = {static_cast<std::int16_t>(Slot(kSlotWholeAfter) - Slot(kSlotWhole2)),
                              static_cast<std::int16_t>(Slot(kSlotC1After) - Slot(kSlotC2)),
                              static_cast<std::int16_t>(Slot(kSlotLcd)),
                              1,
                              0,
                              0};
  return PracticeMixedNumeral(module, answer, WorkSubtractingMixed);
}

int PresentSubtractingMixed(int mode, std::int16_t w1, std::int16_t a1, std::int16_t d1, std::int16_t w2,
                            std::int16_t a2, std::int16_t d2) {
  std::memset(numberSlots, 0, sizeof numberSlots);
  const OverLcd o = ToLcd(a1, d1, a2, d2);
  const bool borrowing = o.c1 < o.c2;
  const int values[11] = {w1,    a1, d1, a2, d2, o.c1, o.c2, o.lcd, borrowing ? w1 - 1 : w1,
                          borrowing ? o.c1 + o.lcd : o.c1, w2};
  for (int i = 0; i < 11; ++i) WriteSlot(numberSlots[i], values[i]);

  DrawMixedProblem(numberSlots, FormatLine(" %s \5\5\5 - %s \5\5\5  =   \5\5\5", Text(kSlotWhole), Text(kSlotWhole2)));
  input::Delay(1);
  using Handler = int (*)(int);
  static constexpr Handler kHandlers[2] = {WorkSubtractingMixed, PracticeSubtractingMixed};
  return kHandlers[mode > kExamplesWithHelp](mode);
}

int PoseSubtractingMixed(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t w1, a1, d1, w2, a2, d2;
  DrawMixedDifference(w1, a1, d1, w2, a2, d2);
  return PresentSubtractingMixed(mode, w1, a1, d1, w2, a2, d2);
}

}  // namespace MixedNumerals
