/*
 * Formats numbers and printf-style lines into a small local buffer and passes the text on to be
 * drawn. The functions with a variable argument list only collect their arguments; one shared
 * helper formats them and either centres the text or starts it at a column. Corrections go through
 * one more step, which fixes the style at 2 and may clear the row first. Nothing is kept between
 * calls.
 */
#include "lessons/engine/problem_text.h"

#include <cstdarg>
#include <cstdio>

#include "graphics/graphics.h"
#include "lessons/engine/dialogue.h"

namespace lessons {

void PutNumber(std::uint8_t row, float column, std::int16_t style, int value) {
  // Twelve bytes fit the longest 32-bit value, -2147483648: eleven characters and the terminating
  // null.
  char text[12];
  std::snprintf(text, sizeof text, "%d", value);
  gfx::PutText(row, column, style, text);
}

void PutNumberAt(std::uint8_t row, std::uint8_t column, std::int16_t style, int value) {
  char text[12];
  std::snprintf(text, sizeof text, "%d", value);
  gfx::PutTextAt(row, column, style, text);
}

void PutPaddedNumber(std::uint8_t row, int column, std::int16_t style, int value) {
  char text[12];
  std::snprintf(text, sizeof text, "%d", value);
  PutPadded(row, column, style, text);
}

void PutFraction(float column, std::int16_t style, Fraction fraction) {
  PutNumber(5, column, style, fraction.numerator);
  PutNumber(7, column, style, fraction.denominator);
}

namespace {

// The formatted line centred on the column, or starting at it.
void PutFormattedLine(bool startsAtColumn, std::uint8_t row, float column, std::int16_t style, const char* format,
                      va_list arguments) {
  // A line longer than 47 characters is cut there instead of overrunning the buffer.
  char text[48];
  std::vsnprintf(text, sizeof text, format, arguments);
  // The cast loses nothing: callers that start at a column pass a std::uint8_t, which a float
  // holds exactly.
  if (startsAtColumn)
    gfx::PutTextAt(row, static_cast<std::uint8_t>(column), style, text);
  else
    gfx::PutText(row, column, style, text);
}

}  // namespace

void PutFormatted(std::uint8_t row, float column, std::int16_t style, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  PutFormattedLine(false, row, column, style, format, arguments);
  va_end(arguments);
}

void PutFormattedAt(std::uint8_t row, std::uint8_t column, std::int16_t style, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  PutFormattedLine(true, row, column, style, format, arguments);
  va_end(arguments);
}

namespace {

// A correction in style 2, over the entry's row cleared first or beside it.
enum class Where { Beside, Over };
void PutCorrectionLine(Where where, bool startsAtColumn, std::uint8_t row, float column, const char* format,
                       va_list arguments) {
  // Clearing has to come before drawing, or it would wipe the correction too.
  if (where == Where::Over) ClearEntryRow(row);
  PutFormattedLine(startsAtColumn, row, column, 2, format, arguments);
}

}  // namespace

// A macro, because va_start must run inside the function that has the ellipsis. It picks up
// format, row and column by name from there.
#define CALCUVANE_CORRECTION_BODY(where, startsAtColumn)                    \
  va_list arguments;                                                        \
  va_start(arguments, format);                                              \
  PutCorrectionLine(where, startsAtColumn, row, column, format, arguments); \
  va_end(arguments)

void PutCorrection(std::uint8_t row, float column, const char* format, ...) {
  CALCUVANE_CORRECTION_BODY(Where::Beside, false);
}

void PutCorrectionAt(std::uint8_t row, std::uint8_t column, const char* format, ...) {
  CALCUVANE_CORRECTION_BODY(Where::Beside, true);
}

void PutCorrectionOver(std::uint8_t row, float column, const char* format, ...) {
  CALCUVANE_CORRECTION_BODY(Where::Over, false);
}

void PutCorrectionOverAt(std::uint8_t row, std::uint8_t column, const char* format, ...) {
  CALCUVANE_CORRECTION_BODY(Where::Over, true);
}

#undef CALCUVANE_CORRECTION_BODY

}  // namespace lessons
