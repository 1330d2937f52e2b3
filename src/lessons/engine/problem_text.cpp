#include "lessons/engine/problem_text.h"

#include <cstdarg>
#include <cstdio>

#include "graphics/graphics.h"
#include "lessons/engine/dialogue.h"

namespace lessons {

void PutNumber(std::uint8_t row, float column, std::int16_t style, int value) {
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

void PutFormatted(std::uint8_t row, float column, std::int16_t style, const char* format, ...) {
  char text[48];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  gfx::PutText(row, column, style, text);
}

void PutFormattedAt(std::uint8_t row, std::uint8_t column, std::int16_t style, const char* format, ...) {
  char text[48];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  gfx::PutTextAt(row, column, style, text);
}

}  // namespace lessons
