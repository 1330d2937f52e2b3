// Topic "Fractions from Mixed Numbers" of module FromWholeFractions:
// w a1/d1 − a2/d2 over the LCD, borrowing one from the whole number when the
// first numerator is the smaller. The answer's fraction is left as it is.
#include <cstring>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/mixed_numeral_steps.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace FromWholeFractions {

using namespace lessons;

namespace {

NumberSlot numberSlots[10];

int Slot(MixedSlot slot) { return SlotValue(numberSlots[slot]); }
const char* Text(MixedSlot slot) { return numberSlots[slot]; }

// The whole number and both bars, on the problem's row and the working row.
const char* WholeLine() { return FormatLine(" %s \5\5\5  -  \5\5\5  =   \5\5\5", Text(kSlotWhole)); }

}  // namespace

int WorkFromMixed(int mode) {
  const bool demonstration = mode == kDemonstration;
  const bool borrowing = Slot(kSlotC1) < Slot(kSlotC2);
  const int difference = Slot(kSlotC1After) - Slot(kSlotC2);
  int right = WorkToLcd(module, numberSlots, WholeLine(), mode, true);
  std::int16_t answerStyle = 3;
  bool wholeWrong = false;

  if (borrowing) ShowBorrowing(numberSlots);
  PutWrapped(14, 1, "Subtract the numerators.");
  input::Delay(2);
  if (demonstration) {
    gfx::PutText(9, 21, 1, Text(kSlotC2));
    if (!borrowing) gfx::PutText(9, 13, 1, Text(kSlotC1));
  } else {
    const std::int32_t e = AskNumber(16, FormatLine(" %s - %s = ", Text(kSlotC1After), Text(kSlotC2)));
    CountTried(module, 1);
    if (e == difference) {
      right += Praise(0, "", 0);
    } else {
      answerStyle = 2;
      ClearEntryRow(16);
      gfx::PutText(16, 28, 2, FormatLine("%s - %s = %d", Text(kSlotC1After), Text(kSlotC2), difference));
    }
  }
  PutNumber(9, 30, answerStyle, difference);
  input::Delay(1);

  if (demonstration) {
    gfx::PutText(9, 21, 3, Text(kSlotC2));
    if (!borrowing) gfx::PutText(9, 13, 3, Text(kSlotC1));
    PutWrapped(16, 3, FormatLine("The whole number is %s.", Text(kSlotWholeAfter)));
  } else {
    PressAnyKey(16);
    right += AskWholeNumber(module, "The whole number is: ", Slot(kSlotWholeAfter), wholeWrong);
  }
  gfx::PutText(10, 27, 3, Text(kSlotWholeAfter));
  SayWithName(18, 20, 1, demonstration || wholeWrong ? "That's how we do it!" : "Wonderful!");
  return right;
}

int PracticeFromMixed(int) {
  const MixedAnswer answer = {static_cast<std::int16_t>(Slot(kSlotWholeAfter)),
                              static_cast<std::int16_t>(Slot(kSlotC1After) - Slot(kSlotC2)),
                              static_cast<std::int16_t>(Slot(kSlotLcd)),
                              1,
                              0,
                              0};
  return PracticeMixedNumeral(module, answer, WorkFromMixed);
}

int PresentFromMixed(int mode, std::int16_t w, std::int16_t a1, std::int16_t d1, std::int16_t a2, std::int16_t d2) {
  const OverLcd o = ToLcd(a1, d1, a2, d2);
  const bool borrowing = o.c1 < o.c2;
  std::memset(numberSlots, 0, sizeof numberSlots);
  const int values[10] = {w, a1, d1, a2, d2, o.c1, o.c2, o.lcd, borrowing ? w - 1 : w, borrowing ? o.c1 + o.lcd : o.c1};
  for (int i = 0; i < 10; ++i) WriteSlot(numberSlots[i], values[i]);

  DrawMixedProblem(numberSlots, WholeLine());
  input::Delay(1);
  using Handler = int (*)(int);
  static constexpr Handler kHandlers[2] = {WorkFromMixed, PracticeFromMixed};
  return kHandlers[mode > kExamplesWithHelp](mode);
}

int PoseFromMixed(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t w, a1, d1, a2, d2;
  DrawFromMixed(w, a1, d1, a2, d2);
  return PresentFromMixed(mode, w, a1, d1, a2, d2);
}

}  // namespace FromWholeFractions
