// The steps to the LCD that the lessons on unlike fractions share: the LCD
// told or asked, the denominators entered, and a numerator converted to it.
#pragma once

#include <cstdint>

#include "lessons/engine/topic.h"

namespace lessons {

// "The LCD is %d." on row 14 (Demonstration, after a pause when pauseFirst),
// or asked there. Returns whether the pupil typed it (true in Demonstration).
bool FindTheLcd(LessonModule& module, int lcd, LessonMode mode, bool pauseFirst, int& right);

// "I'll enter the denominators." on a row, a pause, and the LCD on row 11
// under the three bars of the working row, centred on their columns.
void EnterTheDenominators(std::uint8_t textRow, int lcd, std::int16_t style, const float (&columns)[3]);

// A numerator over the LCD, (L ÷ d) × n = c: worked on a row (Demonstration,
// after a pause when pauseFirst), or asked there. Returns whether the pupil
// typed it (true in Demonstration).
bool ConvertNumerator(LessonModule& module, std::uint8_t row, int lcd, Fraction fraction, int converted,
                      LessonMode mode, bool pauseFirst, int& right);

}  // namespace lessons
