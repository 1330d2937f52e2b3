// What the three mixed-numeral lessons (a fraction from a mixed number,
// adding and subtracting mixed numbers) have in common: the problem on the
// screen, the walkthrough to the LCD and both converted numerators,
// borrowing one from the whole number, the cross-out stroke, and the
// Practice entry of a mixed numeral.
#pragma once

#include <cstdint>

#include "lessons/engine/topic.h"

namespace lessons {

// Formats into an 80-character line.
__attribute__((format(printf, 1, 2))) const char* FormatLine(const char* format, ...);

// A stroke in colour 2, three pixels thick (drawn again 1 and 2 pixels right).
void CrossOut(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// The problem on rows 5 to 7: the numerators, the whole-number line, the denominators.
void DrawMixedProblem(const Problem& problem, const char* wholeLine);

// From the LCD to both numerators over it, with the whole-number line on
// row 10. keepsFirstConverted leaves c1 in style 1 after it is written.
int WorkToLcd(LessonModule& module, const Problem& problem, const char* wholeLine, LessonMode mode,
              bool keepsFirstConverted);

// The first operand when its numerator over the LCD is the smaller of the
// two: one whole borrowed, w − 1 and c1 + L; else as it stands.
struct FirstAfterBorrowing {
  bool borrowing;
  std::int16_t whole, numerator;
};
FirstAfterBorrowing BorrowForSubtracting(const Problem& problem);

// One whole number borrowed: w′ left of the crossed-out whole number and c1′
// above the crossed-out c1.
void ShowBorrowing(const FirstAfterBorrowing& first);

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

// Denominator, numerator and whole number; the walkthrough on request.
int PracticeMixedNumeral(LessonModule& module, const Problem& problem, const MixedAnswer& answer,
                         ProblemRoutine walkthrough);

}  // namespace lessons
