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
#include "lessons/steps/lcd_steps.h"
#include "lessons/steps/problem_draws.h"
#include "lessons/topics/topics.h"

namespace CarryingUnlikeFractions {

using namespace lessons;

namespace {

// a/p + b/q over the LCD: c1 + c2 = sum, 1 and the remainder over the LCD.
struct Numbers {
  Fraction first, second;
  int c1, c2, lcd, sum, remainder;
};
Numbers WorkOut(const Problem& problem) {
  const Fraction first = problem.first.part, second = problem.second.part;
  const OverLcd o = ToLcd(first, second);
  return {first, second, o.c1, o.c2, o.lcd, o.c1 + o.c2, o.c1 + o.c2 - o.lcd};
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
  // A step of Examples with Help on row 15 about the numbers x and y: the
  // prompt formatted with them, the worked line with them and the answer.
  // Returns the style for the number it finds.
  std::int16_t AskAbout(int x, int y, int answer, const char* promptFormat, const char* workedFormat) {
    char prompt[64], worked[64];
    std::snprintf(prompt, sizeof prompt, promptFormat, x, y);
    std::snprintf(worked, sizeof worked, workedFormat, x, y, answer);
    return Judged(AskStep(module, 15, prompt, answer, worked, right));
  }
  // Demonstration's worked line about x and y on row 15, or the step asked.
  std::int16_t WorkOrAsk(int x, int y, int answer, const char* shownFormat, const char* promptFormat,
                         const char* workedFormat) {
    if (!Demonstration()) return AskAbout(x, y, answer, promptFormat, workedFormat);
    PutFormatted(15, 20, 3, shownFormat, x, y, answer);
    return 3;
  }
  // A step shown or asked: only a step asked can be wrong.
  std::int16_t Judged(bool typedRight) {
    if (!Demonstration()) wrong = !typedRight;
    return typedRight ? 3 : 2;
  }
};

// The LCD, shown or asked, and written under the three bars.
void EnterTheLcd(Walkthrough& w) {
  const std::int16_t style = w.Judged(FindTheLcd(w.module, w.n.lcd, w.mode, true, w.right));
  gfx::PutText(10, 14, 3, "\5\5\5  +  \5\5\5  = ");
  gfx::PutText(10, 24, 3, "\5\5\5");
  EnterTheDenominators(16, w.n.lcd, style, {8, 16, 24});
}

// A numerator over the LCD on row 15, worked or asked; returns its style.
std::int16_t ConvertToLcd(Walkthrough& w, Fraction fraction, int converted, bool pauseFirst) {
  return w.Judged(ConvertNumerator(w.module, 15, w.n.lcd, fraction, converted, w.mode, pauseFirst, w.right));
}

void FindTheNumerators(Walkthrough& w) {
  const Numbers& n = w.n;
  PressAnyKey(12);
  PutWrapped(13, 1, "Find the numerators.");
  PutFraction(12, 1, n.first);
  PutNumber(9, 8, ConvertToLcd(w, n.first, n.c1, true), n.c1);
  PressAnyKey(15);
  PutFraction(12, 3, n.first);
  PutFraction(20, 1, n.second);
  PutNumber(9, 16, ConvertToLcd(w, n.second, n.c2, false), n.c2);
  PressAnyKey(12);
  PutFraction(20, 3, n.second);
  PutNumber(9, 8, 1, n.c1);
  PutNumber(9, 16, 1, n.c2);
}

void AddTheNumerators(Walkthrough& w) {
  const Numbers& n = w.n;
  PutWrapped(13, 1, "Add the numerators.");
  input::Delay(2);
  PutNumber(9, 24, w.WorkOrAsk(n.c1, n.c2, n.sum, "%d + %d = %d", " %d+%d=", "%d+%d=%d"), n.sum);
  PressAnyKey(12);
  PutNumber(9, 8, 3, n.c1);
  PutNumber(9, 16, 3, n.c2);
  PutNumber(9, 24, 1, n.sum);
  PutNumber(11, 24, 1, n.lcd);
}

// The improper sum is 1 and a remainder over the LCD.
void Simplify(Walkthrough& w) {
  const Numbers& n = w.n;
  std::int16_t style = 3;
  PutWrapped(13, 1, "Simplify:");
  if (w.Demonstration()) {
    PutFormatted(15, 20, 3, "%d \4 %d = 1, rem. %d", n.sum, n.lcd, n.remainder);
  } else {
    w.AskAbout(n.sum, n.lcd, 1, "  %d \4 %d = ", "%d \4 %d = %d");
    gfx::PutText(10, 31, 3, "= 1 \5\5\5");
    PressAnyKey(13);
    PutWrapped(13, 1, "Find the new numerator.");
    style = w.AskAbout(n.sum, n.lcd, n.remainder, "  %d - %d = ", "%d - %d = %d");
  }
  PutNumber(9, 33, style, n.remainder);
  if (w.Demonstration()) gfx::PutText(10, 31, 3, "= 1 \5\5\5");
  PutNumber(11, 33, 3, n.lcd);
}

int WorkExample(LessonModule& module, const Problem& problem, LessonMode mode) {
  Walkthrough w{module, WorkOut(problem), mode};
  EnterTheLcd(w);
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
  const TypedPart whole = AskPart(module, 11, "  The whole number.", 6, 25, 1, right, wrong);
  const TypedPart den = AskPart(module, 13, "  Now the denominator.", 7, 27, n.lcd, right, wrong);
  const TypedPart num = AskPart(module, 15, "  And the numerator.", 5, 27, n.remainder, right, wrong);
  EndPractice(module, problem, wrong, {num, den, whole}, {60, 80, 40, 72}, WorkExample);
  return right;
}

constexpr Topic kTopic = {RandomProblem, ShowProblem, {WorkExample, PracticeProblem}};

}  // namespace

}  // namespace CarryingUnlikeFractions

const lessons::Topic topics::carryingUnlikeFractions = CarryingUnlikeFractions::kTopic;
