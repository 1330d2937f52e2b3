// Numbers and formatted lines on the lesson screen, as the topics draw them.
#pragma once

#include <cstdint>

#include "lessons/engine/problem.h"

namespace lessons {

// A number as decimal text: centred on a column, starting at a column, or
// centred with a blank on each side (PutPadded) to cover a longer old number.
void PutNumber(std::uint8_t row, float column, std::int16_t style, int value);
void PutNumberAt(std::uint8_t row, std::uint8_t column, std::int16_t style, int value);
void PutPaddedNumber(std::uint8_t row, int column, std::int16_t style, int value);

// A fraction of the problem: its numerator on row 5 and its denominator on
// row 7, centred on a column.
void PutFraction(float column, std::int16_t style, Fraction fraction);

// Formatted text (bounded to a line) centred on a column, or from a column.
void PutFormatted(std::uint8_t row, float column, std::int16_t style, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void PutFormattedAt(std::uint8_t row, std::uint8_t column, std::int16_t style, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// The correction of a wrong entry, formatted in style 2, centred on a column
// or from a column. Drawn apart from the entry, it stands beside it: the
// prompt and what the pupil typed stay, so the wrong answer is seen next to
// the right one. Drawn where the entry was (PutCorrectionOver...), the
// entry's row is cleared first: a correction never stands over typed digits.
void PutCorrection(std::uint8_t row, float column, const char* format, ...) __attribute__((format(printf, 3, 4)));
void PutCorrectionAt(std::uint8_t row, std::uint8_t column, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void PutCorrectionOver(std::uint8_t row, float column, const char* format, ...) __attribute__((format(printf, 3, 4)));
void PutCorrectionOverAt(std::uint8_t row, std::uint8_t column, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace lessons
