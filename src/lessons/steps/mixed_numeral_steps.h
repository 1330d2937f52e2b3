// What the three mixed-numeral lessons (a fraction from a mixed number,
// adding and subtracting mixed numbers) have in common: the problem's
// numbers as decimal text in number slots, the walkthrough to the LCD and
// both converted numerators, borrowing one from the whole number, the
// cross-out stroke, and the Practice entry of a mixed numeral.
#pragma once

#include <cstdint>

#include "lessons/engine/lesson_menus.h"

namespace lessons {

constexpr int kNumberSlotLength = 10;
using NumberSlot = char[kNumberSlotLength];

// Slots 1 to 7 hold the same numbers in every mixed-numeral lesson; 8 and 9
// hold the borrowed whole number and numerator where the lesson borrows.
enum MixedSlot {
  kSlotWhole = 0,
  kSlotA1 = 1,
  kSlotD1 = 2,
  kSlotA2 = 3,
  kSlotD2 = 4,
  kSlotC1 = 5,
  kSlotC2 = 6,
  kSlotLcd = 7,
  kSlotWholeAfter = 8,
  kSlotC1After = 9,
  kSlotWhole2 = 10,
};

int SlotValue(const NumberSlot& slot);
void WriteSlot(NumberSlot& slot, int value);

// Formats into an 80-character line.
__attribute__((format(printf, 1, 2))) const char* FormatLine(const char* format, ...);

// A stroke in colour 2, three pixels thick (drawn again 1 and 2 pixels right).
void CrossOut(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// The problem on rows 5 to 7: the numerators, the whole-number line, the denominators.
void DrawMixedProblem(const NumberSlot* slots, const char* wholeLine);

// From the LCD to both numerators over it, with the whole-number line on
// row 10. keepsFirstConverted leaves c1 in style 1 after it is written.
int WorkToLcd(LessonModule& module, const NumberSlot* slots, const char* wholeLine, int mode, bool keepsFirstConverted);

// One whole number borrowed: w′ left of the crossed-out whole number and c1′
// above the crossed-out c1.
void ShowBorrowing(const NumberSlot* slots);

// Examples with Help's whole number of the answer, asked on row 16: right,
// or told in style 2 (and wholeWrong set). Returns the count of right entries.
int AskWholeNumber(LessonModule& module, const char* prompt, int whole, bool& wholeWrong);

// The answer Practice expects. When the fraction can be reduced (divisor
// above 1), the unreduced parts are given too: each is a right part, and
// typed together they are the right value not yet in lowest terms.
struct MixedAnswer {
  std::int16_t whole, numerator, denominator;
  std::int16_t divisor, unreducedNumerator, unreducedDenominator;
};

// Denominator, numerator and whole number; the demonstration on request.
int PracticeMixedNumeral(LessonModule& module, const MixedAnswer& answer, int (*walkthrough)(int mode));

}  // namespace lessons

namespace MixedNumerals {
// The numbers of the problem on screen, shared by both topics of the module.
constexpr int kNumberSlotCount = 13;
extern lessons::NumberSlot numberSlots[kNumberSlotCount];
}  // namespace MixedNumerals
