/*
 * Takes two unlike fractions to numerators over their LCD, step by step. Demonstration prints the
 * finished result, waits and returns true without touching `right`; other modes build a prompt and
 * a full correction and leave asking and counting to AskStep. The LCD and converted numerator come
 * from the caller, so nothing is computed or checked here.
 */
#include "lessons/steps/lcd_steps.h"

#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/answer_entries.h"

namespace lessons {

bool FindTheLcd(LessonModule& module, int lcd, LessonMode mode, bool pauseFirst, int& right) {
  char text[40];
  if (mode == kDemonstration) {
    if (pauseFirst) input::Delay(1);
    std::snprintf(text, sizeof text, "The LCD is %d.", lcd);
    PutWrapped(14, 3, text);
    input::Delay(1.5f);
    return true;
  }
  std::snprintf(text, sizeof text, "%d is the LCD.", lcd);
  return AskStep(module, 14, "The LCD is ", lcd, text, right);
}

void EnterTheDenominators(std::uint8_t textRow, int lcd, std::int16_t style, const float (&columns)[3]) {
  PutWrapped(textRow, 3, "I'll enter the denominators.");
  input::Delay(1);
  for (const float column : columns) PutNumber(11, column, style, lcd);
}

bool ConvertNumerator(LessonModule& module, std::uint8_t row, int lcd, Fraction fraction, int converted,
                      LessonMode mode, bool pauseFirst, int& right) {
  const int d = fraction.denominator, n = fraction.numerator;
  char prompt[40], worked[40];
  if (mode == kDemonstration) {
    if (pauseFirst) input::Delay(1);
    // The codes \4 and \3 show as ÷ and ×. For 3/4 over an LCD of 12 the line reads (12 ÷ 4) × 3 =
    // 9, so the denominator goes in before the numerator.
    std::snprintf(worked, sizeof worked, "(%d \4 %d) \3 %d = %d", lcd, d, n, converted);
    gfx::PutText(row, 20, 3, worked);
    input::Delay(1.5f);
    return true;
  }
  std::snprintf(prompt, sizeof prompt, " (%d\4%d)\3%d=", lcd, d, n);
  std::snprintf(worked, sizeof worked, "(%d\4%d)\3%d=%d", lcd, d, n, converted);
  return AskStep(module, row, prompt, converted, worked, right);
}

}  // namespace lessons
