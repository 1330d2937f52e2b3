// Topic "Carrying Unlike Fractions" of module CarryFractions: the LCD, both
// fractions converted, the numerators added and the improper sum turned
// into 1 r/L. The problems need no reducing.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace CarryFractions {

using namespace lessons;

namespace {

// The problem's numbers as decimal text, the form in which the walkthrough
// and Practice receive them; the tenth stays empty.
enum Slot { kA, kP, kB, kQ, kE1, kE2, kLcd, kSum, kRemainder, kUnused, kSlotCount };
char numberTexts[kSlotCount][10];

const char (&Text(Slot slot))[10] { return numberTexts[slot]; }
int Value(Slot slot) { return std::atoi(numberTexts[slot]); }
// Formats into a line buffer, cut at its end.
template <std::size_t N>
__attribute__((format(printf, 2, 3))) void Format(char (&line)[N], const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, N, format, arguments);
  va_end(arguments);
}

void Put(std::uint8_t row, float column, std::int16_t style, Slot slot) { gfx::PutText(row, column, style, Text(slot)); }

// One step that Examples with Help asks: counted, chimed when right, and
// corrected centred on column 28 when wrong. Returns the style for the number.
std::int16_t AskStep(std::uint8_t row, const char* prompt, int answer, const char* correction, int& right,
                     bool& wrong) {
  const std::int32_t e = AskNumber(row, prompt);
  CountTried(module, 1);
  wrong = false;
  if (e == answer) {
    right += Praise(0, "", 0);
    return 3;
  }
  wrong = true;
  ClearEntryRow(row);
  gfx::PutText(row, 28, 2, correction);
  return 2;
}

// A numerator over the LCD: (L ÷ d) × n.
std::int16_t ConvertStep(Slot d, Slot n, Slot c, bool pauseFirst, bool demonstration, int& right, bool& wrong) {
  char prompt[64], worked[64];
  if (demonstration) {
    if (pauseFirst) input::Delay(1);
    Format(worked, "(%s \4 %s) \3 %s = %s", Text(kLcd), Text(d), Text(n), Text(c));
    gfx::PutText(15, 20, 3, worked);
    input::Delay(1.5f);
    return 3;
  }
  Format(prompt, " (%s\4%s)\3%s=", Text(kLcd), Text(d), Text(n));
  Format(worked, "(%s\4%s)\3%s=%s", Text(kLcd), Text(d), Text(n), Text(c));
  return AskStep(15, prompt, Value(c), worked, right, wrong);
}

void PutProblemLine(std::uint8_t row, int first, int second, char mark) {
  char line[32];
  Format(line, " %-2d      %-2d      %c ", first, second, mark);
  gfx::PutText(row, 20, 3, line);
}

}  // namespace

int WorkCarryingUnlike(int mode) {
  const bool demonstration = mode == kDemonstration;
  int right = 0;
  std::int16_t w = 3;
  bool wrong = false;
  char prompt[64], text[64];

  if (demonstration) {
    input::Delay(1);
    Format(text, "The LCD is %s.", Text(kLcd));
    PutWrapped(14, 3, text);
    input::Delay(1.5f);
  } else {
    Format(text, "%s is the LCD.", Text(kLcd));
    w = AskStep(14, "The LCD is ", Value(kLcd), text, right, wrong);
  }
  gfx::PutText(10, 14, 3, "\5\5\5  +  \5\5\5  = ");
  gfx::PutText(10, 24, 3, "\5\5\5");
  PutWrapped(16, 3, "I'll enter the denominators.");
  input::Delay(1);
  Put(11, 8, w, kLcd);
  Put(11, 16, w, kLcd);
  Put(11, 24, w, kLcd);

  PressAnyKey(12);
  PutWrapped(13, 1, "Find the numerators.");
  Put(5, 12, 1, kA);
  Put(7, 12, 1, kP);
  w = ConvertStep(kP, kA, kE1, true, demonstration, right, wrong);
  Put(9, 8, w, kE1);
  PressAnyKey(15);
  Put(5, 12, 3, kA);
  Put(7, 12, 3, kP);
  Put(5, 20, 1, kB);
  Put(7, 20, 1, kQ);
  w = ConvertStep(kQ, kB, kE2, false, demonstration, right, wrong);
  Put(9, 16, w, kE2);
  PressAnyKey(12);
  Put(5, 20, 3, kB);
  Put(7, 20, 3, kQ);
  Put(9, 8, 1, kE1);
  Put(9, 16, 1, kE2);

  PutWrapped(13, 1, "Add the numerators.");
  input::Delay(2);
  if (demonstration) {
    Format(text, "%s + %s = %s", Text(kE1), Text(kE2), Text(kSum));
    gfx::PutText(15, 20, 3, text);
  } else {
    Format(prompt, " %s+%s=", Text(kE1), Text(kE2));
    Format(text, "%s+%s=%s", Text(kE1), Text(kE2), Text(kSum));
    w = AskStep(15, prompt, Value(kSum), text, right, wrong);
  }
  Put(9, 24, w, kSum);
  PressAnyKey(12);
  Put(9, 8, 3, kE1);
  Put(9, 16, 3, kE2);
  Put(9, 24, 1, kSum);
  Put(11, 24, 1, kLcd);

  // Simplify: the improper sum is 1 and a remainder over the LCD.
  if (!demonstration) {
    PutWrapped(13, 1, "Simplify:");
    Format(prompt, "  %s \4 %s = ", Text(kSum), Text(kLcd));
    Format(text, "%s \4 %s = 1", Text(kSum), Text(kLcd));
    w = AskStep(15, prompt, 1, text, right, wrong);
    gfx::PutText(10, 31, 3, "= 1 \5\5\5");
    PressAnyKey(13);
    PutWrapped(13, 1, "Find the new numerator.");
    Format(prompt, "  %s - %s = ", Text(kSum), Text(kLcd));
    Format(text, "%s - %s = %s", Text(kSum), Text(kLcd), Text(kRemainder));
    w = AskStep(15, prompt, Value(kRemainder), text, right, wrong);
  } else {
    PutWrapped(13, 1, "Simplify:");
    Format(text, "%s \4 %s = 1, rem. %s", Text(kSum), Text(kLcd), Text(kRemainder));
    gfx::PutText(15, 20, 3, text);
  }
  Put(9, 33, w, kRemainder);
  if (demonstration) gfx::PutText(10, 31, 3, "= 1 \5\5\5");
  Put(11, 33, 3, kLcd);
  SayWithName(18, 20, 1, !demonstration && !wrong ? "Wonderful!" : "That's how we do it!");
  return right;
}

int PracticeCarryingUnlike(int) {
  int right = 0, wrong = 0;

  PutWrapped(9, 3, "Enter a mixed numeral:");
  std::int32_t whole = AskNumberAt(11, "  The whole number.", 6, 25);
  CountTried(module, 1);
  if (whole == 1) {
    right += Praise(0, "", 0);
    whole = 0;
  } else {
    wrong = 1;
  }
  std::int32_t dn = AskNumberAt(13, "  Now the denominator.", 7, 27);
  CountTried(module, 1);
  if (dn == Value(kLcd)) {
    right += Praise(0, "", 0);
    dn = 0;
  } else {
    ++wrong;
  }
  std::int32_t nm = AskNumberAt(15, "  And the numerator.", 5, 27);
  CountTried(module, 1);
  if (nm == Value(kRemainder)) {
    right += Praise(0, "", 0);
    nm = 0;
  } else {
    ++wrong;
  }

  if (wrong == 0) {
    SayWithName(17, 20, 1, "That's the way!");
    return right;
  }
  if (nm != 0) PutNumberAt(5, 27, 2, static_cast<int>(nm));
  if (dn != 0) PutNumberAt(7, 27, 2, static_cast<int>(dn));
  if (whole != 0) PutNumberAt(6, 25, 2, static_cast<int>(whole));
  if (AskShowMe(20) == 'Y') {
    // The walkthrough shown on request is not counted.
    gfx::ClearBox(60, 80, 40, 72);
    WorkCarryingUnlike(kDemonstration);
  }
  return right;
}

int PresentCarryingUnlike(int mode, std::int16_t a, std::int16_t p, std::int16_t b, std::int16_t q) {
  const OverLcd o = ToLcd(a, p, b, q);
  const int values[kUnused] = {a, p, b, q, o.c1, o.c2, o.lcd, o.c1 + o.c2, o.c1 + o.c2 - o.lcd};
  std::memset(numberTexts, 0, sizeof numberTexts);
  for (int i = 0; i < kUnused; ++i) std::snprintf(numberTexts[i], sizeof numberTexts[i], "%d", values[i]);

  const char mark = mode > kExamplesWithHelp ? ' ' : '?';
  PutProblemLine(5, a, b, mark);
  gfx::PutText(6, 20, 3, "\5\5\5  +  \5\5\5  =  \5\5\5");
  PutProblemLine(7, p, q, mark);
  input::Delay(1);
  using Handler = int (*)(int);
  static constexpr Handler kHandlers[2] = {WorkCarryingUnlike, PracticeCarryingUnlike};
  return kHandlers[mode > kExamplesWithHelp](mode);
}

int PoseCarryingUnlike(int mode) {
  PutProblemHeading(mode, module.problemIndex);
  std::int16_t a, p, b, q;
  DrawUnlikeCarry(a, p, b, q);
  return PresentCarryingUnlike(mode, a, p, b, q);
}

}  // namespace CarryFractions
