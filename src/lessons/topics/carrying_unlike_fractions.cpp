// Topic "Carrying Unlike Fractions" (module CarryFractions, level 4): the
// LCD, both fractions converted, the numerators added and the improper sum
// turned into 1 r/L. The problems need no reducing.
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/answer_entries.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace CarryingUnlikeFractions {

using namespace lessons;

namespace {

// a/p + b/q over the LCD: c1 + c2 = sum, 1 and the remainder over the LCD.
struct Numbers {
  int a, p, b, q, c1, c2, lcd, sum, remainder;
};
Numbers WorkOut(const Problem& problem) {
  const Fraction first = problem.first.part, second = problem.second.part;
  const OverLcd o = ToLcd(first, second);
  return {first.numerator, first.denominator, second.numerator, second.denominator, o.c1, o.c2, o.lcd,
          o.c1 + o.c2,     o.c1 + o.c2 - o.lcd};
}

// a/p + b/q, unlike, more than 1, the sum over the LCD in lowest terms.
Problem RandomProblem(LessonMode) {
  return RandomFractionPair([](const OverLcd& o) {
    const auto s = static_cast<std::int16_t>(o.c1 + o.c2);
    return s > o.lcd && Gcd(s, o.lcd) == 1;
  });
}

void PutProblemLine(std::uint8_t row, int first, int second, char mark) {
  char line[32];
  std::snprintf(line, sizeof line, " %-2d      %-2d      %c ", first, second, mark);
  gfx::PutText(row, 20, 3, line);
}

void ShowProblem(const Problem& problem, LessonMode mode) {
  const char mark = mode > kExamplesWithHelp ? ' ' : '?';
  PutProblemLine(5, problem.first.part.numerator, problem.second.part.numerator, mark);
  gfx::PutText(6, 20, 3, "\5\5\5  +  \5\5\5  =  \5\5\5");
  PutProblemLine(7, problem.first.part.denominator, problem.second.part.denominator, mark);
}

// The walkthrough from step to step: the numbers, the mode, what the pupil
// got right and whether the last step asked was wrong.
struct Walkthrough {
  LessonModule& module;
  Numbers n;
  LessonMode mode;
  int right = 0;
  bool wrong = false;

  bool Demonstration() const { return mode == kDemonstration; }
  // A step of Examples with Help; returns the style for the number it finds.
  std::int16_t Ask(std::uint8_t row, const char* prompt, int answer, const char* correction) {
    wrong = !AskStep(module, row, prompt, answer, correction, right);
    return wrong ? 2 : 3;
  }
};

// The LCD, shown or asked, and written under the three bars.
void FindTheLcd(Walkthrough& w) {
  char text[64];
  std::int16_t style = 3;
  if (w.Demonstration()) {
    input::Delay(1);
    std::snprintf(text, sizeof text, "The LCD is %d.", w.n.lcd);
    PutWrapped(14, 3, text);
    input::Delay(1.5f);
  } else {
    std::snprintf(text, sizeof text, "%d is the LCD.", w.n.lcd);
    style = w.Ask(14, "The LCD is ", w.n.lcd, text);
  }
  gfx::PutText(10, 14, 3, "\5\5\5  +  \5\5\5  = ");
  gfx::PutText(10, 24, 3, "\5\5\5");
  PutWrapped(16, 3, "I'll enter the denominators.");
  input::Delay(1);
  PutNumber(11, 8, style, w.n.lcd);
  PutNumber(11, 16, style, w.n.lcd);
  PutNumber(11, 24, style, w.n.lcd);
}

// A numerator over the LCD: (L ÷ d) × n, worked or asked; returns its style.
std::int16_t ConvertNumerator(Walkthrough& w, int d, int n, int c, bool pauseFirst) {
  char prompt[64], worked[64];
  if (w.Demonstration()) {
    if (pauseFirst) input::Delay(1);
    std::snprintf(worked, sizeof worked, "(%d \4 %d) \3 %d = %d", w.n.lcd, d, n, c);
    gfx::PutText(15, 20, 3, worked);
    input::Delay(1.5f);
    return 3;
  }
  std::snprintf(prompt, sizeof prompt, " (%d\4%d)\3%d=", w.n.lcd, d, n);
  std::snprintf(worked, sizeof worked, "(%d\4%d)\3%d=%d", w.n.lcd, d, n, c);
  return w.Ask(15, prompt, c, worked);
}

void FindTheNumerators(Walkthrough& w) {
  const Numbers& n = w.n;
  PressAnyKey(12);
  PutWrapped(13, 1, "Find the numerators.");
  PutNumber(5, 12, 1, n.a);
  PutNumber(7, 12, 1, n.p);
  PutNumber(9, 8, ConvertNumerator(w, n.p, n.a, n.c1, true), n.c1);
  PressAnyKey(15);
  PutNumber(5, 12, 3, n.a);
  PutNumber(7, 12, 3, n.p);
  PutNumber(5, 20, 1, n.b);
  PutNumber(7, 20, 1, n.q);
  PutNumber(9, 16, ConvertNumerator(w, n.q, n.b, n.c2, false), n.c2);
  PressAnyKey(12);
  PutNumber(5, 20, 3, n.b);
  PutNumber(7, 20, 3, n.q);
  PutNumber(9, 8, 1, n.c1);
  PutNumber(9, 16, 1, n.c2);
}

void AddTheNumerators(Walkthrough& w) {
  const Numbers& n = w.n;
  char prompt[64], text[64];
  std::int16_t style = 3;
  PutWrapped(13, 1, "Add the numerators.");
  input::Delay(2);
  if (w.Demonstration()) {
    std::snprintf(text, sizeof text, "%d + %d = %d", n.c1, n.c2, n.sum);
    gfx::PutText(15, 20, 3, text);
  } else {
    std::snprintf(prompt, sizeof prompt, " %d+%d=", n.c1, n.c2);
    std::snprintf(text, sizeof text, "%d+%d=%d", n.c1, n.c2, n.sum);
    style = w.Ask(15, prompt, n.sum, text);
  }
  PutNumber(9, 24, style, n.sum);
  PressAnyKey(12);
  PutNumber(9, 8, 3, n.c1);
  PutNumber(9, 16, 3, n.c2);
  PutNumber(9, 24, 1, n.sum);
  PutNumber(11, 24, 1, n.lcd);
}

// The improper sum is 1 and a remainder over the LCD.
void Simplify(Walkthrough& w) {
  const Numbers& n = w.n;
  char prompt[64], text[64];
  std::int16_t style = 3;
  PutWrapped(13, 1, "Simplify:");
  if (w.Demonstration()) {
    std::snprintf(text, sizeof text, "%d \4 %d = 1, rem. %d", n.sum, n.lcd, n.remainder);
    gfx::PutText(15, 20, 3, text);
  } else {
    std::snprintf(prompt, sizeof prompt, "  %d \4 %d = ", n.sum, n.lcd);
    std::snprintf(text, sizeof text, "%d \4 %d = 1", n.sum, n.lcd);
    w.Ask(15, prompt, 1, text);
    gfx::PutText(10, 31, 3, "= 1 \5\5\5");
    PressAnyKey(13);
    PutWrapped(13, 1, "Find the new numerator.");
    std::snprintf(prompt, sizeof prompt, "  %d - %d = ", n.sum, n.lcd);
    std::snprintf(text, sizeof text, "%d - %d = %d", n.sum, n.lcd, n.remainder);
    style = w.Ask(15, prompt, n.remainder, text);
  }
  PutNumber(9, 33, style, n.remainder);
  if (w.Demonstration()) gfx::PutText(10, 31, 3, "= 1 \5\5\5");
  PutNumber(11, 33, 3, n.lcd);
}

int WorkExample(LessonModule& module, const Problem& problem, LessonMode mode) {
  Walkthrough w{module, WorkOut(problem), mode};
  FindTheLcd(w);
  FindTheNumerators(w);
  AddTheNumerators(w);
  Simplify(w);
  SayWithName(18, 20, 1, !w.Demonstration() && !w.wrong ? "Wonderful!" : "That's how we do it!");
  return w.right;
}

int PracticeProblem(LessonModule& module, const Problem& problem, LessonMode) {
  const Numbers n = WorkOut(problem);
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
  if (dn == n.lcd) {
    right += Praise(0, "", 0);
    dn = 0;
  } else {
    ++wrong;
  }
  std::int32_t nm = AskNumberAt(15, "  And the numerator.", 5, 27);
  CountTried(module, 1);
  if (nm == n.remainder) {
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
    WorkExample(module, problem, kDemonstration);
  }
  return right;
}

}  // namespace

const Topic topic = {RandomProblem, ShowProblem, {WorkExample, PracticeProblem}};

}  // namespace CarryingUnlikeFractions
