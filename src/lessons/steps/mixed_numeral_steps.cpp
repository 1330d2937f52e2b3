#include "lessons/steps/mixed_numeral_steps.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/topics/topics.h"

namespace lessons {

int SlotValue(const NumberSlot& slot) { return std::atoi(slot); }

void WriteSlot(NumberSlot& slot, int value) { std::snprintf(slot, sizeof slot, "%d", value); }

namespace {
char lineBuffer[80];

void PutSlot(std::uint8_t row, float column, std::int16_t style, const NumberSlot& slot) {
  gfx::PutText(row, column, style, slot);
}

// A numerator over the LCD, (L ÷ d) × n: asked, or worked on row 16.
int ConvertNumerator(LessonModule& module, const NumberSlot* slots, MixedSlot d, MixedSlot n, MixedSlot c, int mode,
                     bool pauseFirst) {
  const char* lcd = slots[kSlotLcd];
  if (mode == kDemonstration) {
    if (pauseFirst) input::Delay(1);
    gfx::PutText(16, 20, 3, FormatLine("(%s \4 %s) \3 %s = %s", lcd, slots[d], slots[n], slots[c]));
    input::Delay(1.5f);
    return 0;
  }
  const std::int32_t e = AskNumber(16, FormatLine(" (%s\4%s)\3%s=", lcd, slots[d], slots[n]));
  CountTried(module, 1);
  if (e == SlotValue(slots[c])) return Praise(0, "", 0);
  ClearEntryRow(16);
  gfx::PutText(16, 28, 2, FormatLine("(%s\4%s)\3%s=%s", lcd, slots[d], slots[n], slots[c]));
  return 0;
}

}  // namespace

const char* FormatLine(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(lineBuffer, sizeof lineBuffer, format, arguments);
  va_end(arguments);
  return lineBuffer;
}

void DrawMixedProblem(const NumberSlot* slots, const char* wholeLine) {
  gfx::PutText(6, 20, 3, wholeLine);
  gfx::PutText(5, 20, 3, FormatLine("   %s       %s         ", slots[kSlotA1], slots[kSlotA2]));
  gfx::PutText(7, 20, 3, FormatLine("   %s       %s         ", slots[kSlotD1], slots[kSlotD2]));
}

void CrossOut(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  for (std::int16_t dx = 0; dx < 3; ++dx)
    gfx::DrawLine(static_cast<std::int16_t>(x1 + dx), y1, static_cast<std::int16_t>(x2 + dx), y2, 2);
}

int WorkToLcd(LessonModule& module, const NumberSlot* slots, const char* wholeLine, int mode, bool keepsFirstConverted) {
  const bool demonstration = mode == kDemonstration;
  int right = 0;
  char whole[40];  // the caller's line may sit in the line buffer that the steps reuse
  std::snprintf(whole, sizeof whole, "%s", wholeLine);

  if (demonstration) {
    PutWrapped(14, 3, FormatLine("The LCD is %s.", slots[kSlotLcd]));
    input::Delay(1.5f);
  } else {
    const std::int32_t e = AskNumber(14, "The LCD is ");
    CountTried(module, 1);
    if (e == SlotValue(slots[kSlotLcd])) {
      right += Praise(0, "", 0);
    } else {
      ClearEntryRow(14);
      gfx::PutText(14, 28, 2, FormatLine("%s is the LCD.", slots[kSlotLcd]));
    }
  }
  gfx::PutText(10, 20, 3, whole);
  PutWrapped(16, 3, "I'll enter the denominators.");
  input::Delay(1);
  PutSlot(11, 13, 3, slots[kSlotLcd]);
  PutSlot(11, 21, 3, slots[kSlotLcd]);
  PutSlot(11, 30, 3, slots[kSlotLcd]);
  PressAnyKey(12);

  PutWrapped(14, 1, "Find the numerators.");
  PutSlot(5, 13, 2, slots[kSlotA1]);
  PutSlot(7, 13, 2, slots[kSlotD1]);
  right += ConvertNumerator(module, slots, kSlotD1, kSlotA1, kSlotC1, mode, true);
  PutSlot(9, 13, 1, slots[kSlotC1]);
  PressAnyKey(15);
  PutSlot(5, 13, 3, slots[kSlotA1]);
  PutSlot(7, 13, 3, slots[kSlotD1]);
  if (!keepsFirstConverted) PutSlot(9, 13, 3, slots[kSlotC1]);
  PutSlot(5, 21, 2, slots[kSlotA2]);
  PutSlot(7, 21, 2, slots[kSlotD2]);
  if (demonstration) PutSlot(9, 13, 3, slots[kSlotC1]);
  right += ConvertNumerator(module, slots, kSlotD2, kSlotA2, kSlotC2, mode, false);
  PutSlot(9, 21, demonstration ? 1 : 3, slots[kSlotC2]);
  PressAnyKey(12);
  PutSlot(5, 21, 3, slots[kSlotA2]);
  PutSlot(7, 21, 3, slots[kSlotD2]);
  PutSlot(9, 21, 3, slots[kSlotC2]);
  return right;
}

void ShowBorrowing(const NumberSlot* slots) {
  PutWrapped(14, 1, "You will have to borrow.");
  PutSlot(10, 8, 1, slots[kSlotWholeAfter]);
  CrossOut(82, 78, 74, 86);   // the whole number on row 10
  CrossOut(108, 70, 92, 78);  // c1 on row 9
  input::Delay(1.5f);
  PutSlot(8, 13, 1, slots[kSlotC1After]);
  PressAnyKey(13);
}

int AskWholeNumber(LessonModule& module, const char* prompt, int whole, bool& wholeWrong) {
  const std::int32_t e = AskNumber(16, prompt);
  CountTried(module, 1);
  if (e == whole) return Praise(0, "", 0);
  wholeWrong = true;
  ClearEntryRow(16);
  PutWrapped(16, 2, FormatLine("The whole number is %d.", whole));
  return 0;
}

int PracticeMixedNumeral(LessonModule& module, const MixedAnswer& answer, int (*walkthrough)(int mode)) {
  const bool reducible = answer.divisor > 1;
  // The denominator is right in lowest terms or unreduced; the numerator is
  // right when it makes the answer with the denominator typed (1/6 is not
  // 2/6), either form after a wrong denominator. Each part is judged, and
  // chimed for, as it is typed.
  PutWrapped(9, 3, "Enter a mixed numeral:");
  const std::int32_t den = AskNumberAt(11, "  Enter the denominator.", 7, 29);
  CountTried(module, 1);
  const bool denLowest = den == answer.denominator;
  const bool denUnreduced = reducible && den == answer.unreducedDenominator;
  const bool denRight = denLowest || denUnreduced;
  if (denRight) Praise(0, "", 0);
  const std::int32_t num = AskNumberAt(13, "  Enter the numerator.", 5, 29);
  CountTried(module, 1);
  const bool numLowest = num == answer.numerator;
  const bool numUnreduced = reducible && num == answer.unreducedNumerator;
  const bool numRight = denLowest ? numLowest : denUnreduced ? numUnreduced : numLowest || numUnreduced;
  if (numRight) Praise(0, "", 0);
  const std::int32_t whole = AskNumberAt(15, "  Enter the whole number.", 6, 27);
  CountTried(module, 1);
  const bool wholeRight = whole == answer.whole;
  if (wholeRight) Praise(0, "", 0);

  const int right = denRight + numRight + wholeRight;
  if (right == 3 && denLowest) {
    SayWithName(17, 20, 1, "That's the way!");
    return right;
  }
  if (right == 3) {
    SayWithName(17, 20, 2, "You forgot to reduce.");
    PutFormatted(19, 20, 2, "Divide by %d.", answer.divisor);
    return right;
  }
  if (num != 0 && !numRight) PutNumberAt(5, 29, 2, static_cast<int>(num));
  if (den != 0 && !denRight) PutNumberAt(7, 29, 2, static_cast<int>(den));
  if (whole != 0 && !wholeRight) PutNumberAt(6, 27, 2, static_cast<int>(whole));
  if (AskShowMe(20) == 'Y') {
    // The walkthrough shown on request is not counted.
    gfx::ClearBox(60, 88, 40, 64);
    walkthrough(kDemonstration);
  }
  return right;
}

}  // namespace lessons
