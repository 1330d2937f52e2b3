// Topic "Carrying Like Fractions" (module CarryFractions, level 3): two
// fractions over one denominator adding to 1 or more, the sum simplified to
// the mixed numeral 1 r/d and its fraction reduced.
#include <cstdarg>
#include <cstdio>

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/arithmetic.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"
#include "lessons/steps/answer_entries.h"
#include "lessons/topics/topics.h"

namespace CarryingLikeFractions {

using namespace lessons;

namespace {

// A line of the problem: numbers left-aligned in two-place fields over the
// bars, and the answer's mark (or a blank) over the third.
void PutProblemLine(std::uint8_t row, std::int16_t style, int first, int second, char mark) {
  char line[32];
  std::snprintf(line, sizeof line, " %-2d      %-2d      %c ", first, second, mark);
  gfx::PutText(row, 16, style, line);
}

constexpr char kBarLine[] = "\5\5\5  +  \5\5\5  =  \5\5\5";

// The mark over the answer as the problem was posed ("?", or a blank in
// Practice): the walkthrough draws the numerators' line again as it stands.
char& answerMark = lessons::state.answerMark;

// a/d + b/d of at least 1; more than 1 in Practice, whose answer always has a remainder.
Problem RandomProblem(LessonMode mode) {
  std::int16_t a, b, d;
  do {
    RandomLikePair(a, b, d);
  } while (mode > kExamplesWithHelp ? a + b <= d : a + b < d);
  return {{0, {a, d}}, {0, {b, d}}};
}

void ShowProblem(const Problem& problem, LessonMode mode) {
  const bool practice = mode > kExamplesWithHelp;
  const std::int16_t d = problem.first.part.denominator;
  answerMark = practice ? ' ' : '?';
  PutProblemLine(5, 3, problem.first.part.numerator, problem.second.part.numerator, answerMark);
  gfx::PutText(6, 16, 3, practice ? " \5\5\5  +  \5\5\5  =   \5\5 " : kBarLine);
  PutProblemLine(7, 3, d, d, answerMark);
}

// The walkthrough from step to step: the numbers of a/d + b/d = 1 r/d, the
// mode, what the pupil got right and whether the last step asked was wrong.
struct Walkthrough {
  LessonModule& module;
  LessonMode mode;
  int a, b, d, sum, r;
  std::int16_t g;
  int right = 0;
  bool wrong = false;

  bool Demonstration() const { return mode == kDemonstration; }
  // An entry of Examples with Help: counted, and chimed for when right.
  bool Judge(std::int32_t entry, int answer) {
    CountTried(module, 1);
    wrong = entry != answer;
    if (!wrong) right += Praise(0, "", 0);
    return !wrong;
  }
  // Asks on a row with a formatted prompt, and judges the entry.
  __attribute__((format(printf, 4, 5))) bool AskFor(std::uint8_t row, int answer, const char* format, ...) {
    char prompt[40];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(prompt, sizeof prompt, format, arguments);
    va_end(arguments);
    return Judge(AskNumber(row, prompt), answer);
  }
};

void EnterTheDenominator(const Walkthrough& w) {
  PutWrapped(9, 3, "The denominators are alike.");
  input::Delay(1.5f);
  PutWrapped(11, 3, "I'll enter the denominator.");
  input::Delay(1.5f);
  PutNumber(7, 24, 3, w.d);
  input::Delay(2);
}

void AddTheNumerators(Walkthrough& w) {
  PutWrapped(13, 1, "Add the numerators.");
  PutProblemLine(5, 1, w.a, w.b, answerMark);
  std::int16_t style = 3;
  if (w.Demonstration()) {
    PutFormatted(15, 20, 3, "%d + %d = %d", w.a, w.b, w.sum);
    input::Delay(1.5f);
  } else if (!w.AskFor(15, w.sum, "  %d + %d = ", w.a, w.b)) {
    style = 2;
    PutCorrectionAt(15, 23, "%d + %d = %d", w.a, w.b, w.sum);
  }
  PutNumber(5, 24, style, w.sum);
}

// The improper sum divided by the denominator: 1 and a remainder.
void SimplifyToOne(Walkthrough& w) {
  PressAnyKey(9);
  PutProblemLine(5, 3, w.a, w.b, answerMark);
  PutWrapped(9, 1, "Simplify:");
  PutNumber(5, 24, 1, w.sum);
  PutNumber(7, 24, 1, w.d);
  if (w.Demonstration()) {
    PutFormatted(11, 20, 3, "%d \4 %d = 1, rem. %d", w.sum, w.d, w.r);
    input::Delay(1);
  } else if (!w.AskFor(11, 1, "  %d \4 %d = ", w.sum, w.d)) {
    char worked[40];
    std::snprintf(worked, sizeof worked, "  %d \4 %d = 1", w.sum, w.d);
    PutCorrectionOver(11, 27, "%s", worked);
    PressAnyKey(12);
    gfx::ClearBox(30, 8, 160, 88);
    PutWrapped(11, 3, worked);
  }
  if (w.r == 0 || !w.Demonstration()) gfx::PutText(6, 28, 3, "= 1");
}

// The remainder, typed beside "rem." in Examples with Help, written over
// the answer's denominator.
void FindTheRemainder(Walkthrough& w) {
  std::int16_t style = 3;
  if (!w.Demonstration()) {
    gfx::PutTextAt(11, 20, 3, "rem. ");
    if (!w.Judge(ReadNumber(11, 26, 3), w.r)) {
      style = 2;
      char text[40];
      std::snprintf(text, sizeof text, "%d is the remainder.", w.r);
      gfx::PutText(13, 20, 2, text);
      ClearField(11, 26, 3);
      PutNumberAt(11, 26, 2, w.r);
      PressAnyKey(13);
      PutWrapped(13, 3, text);
    }
  }
  PutNumber(5, 32, style, w.r);
  gfx::PutText(6, 30, 3, "= 1 \5\5\5");
  PutNumber(7, 32, 3, w.d);
}

void ReduceTheRemainder(Walkthrough& w) {
  PutWrapped(13, 1, "Reduce to lowest terms.");
  if (w.Demonstration()) {
    input::Delay(1);
    char text[40];
    std::snprintf(text, sizeof text, "  Divide by %d.", w.g);
    PutWrapped(15, 3, text);
    BottomPrompt("SPACEBAR to continue", " ");
  } else if (!w.AskFor(15, w.g, "  Divide by ")) {
    PutCorrection(15, 28, "Divide by %d.", w.g);
    PressAnyKey(17);
  }
  // Padded, so that a reduced tenth leaves nothing of the 10 it replaces.
  PutPaddedNumber(5, 32, 1, w.r / w.g);
  PutPaddedNumber(7, 32, 1, w.d / w.g);
}

int WorkExample(LessonModule& module, const Problem& problem, LessonMode mode) {
  const int a = problem.first.part.numerator, b = problem.second.part.numerator, d = problem.first.part.denominator;
  const int r = a + b - d;
  Walkthrough w{module, mode, a, b, d, a + b, r, Gcd(static_cast<std::int16_t>(r), static_cast<std::int16_t>(d))};
  EnterTheDenominator(w);
  AddTheNumerators(w);
  SimplifyToOne(w);
  if (r > 0) {
    FindTheRemainder(w);
    if (w.g > 1) ReduceTheRemainder(w);
  }
  SayWithName(18, 20, 1, !w.Demonstration() && !w.wrong ? "Wonderful!" : "That's how we do it!");
  return w.right;
}

int PracticeProblem(LessonModule& module, const Problem& problem, LessonMode) {
  const std::int16_t d = problem.first.part.denominator;
  const int sum = problem.first.part.numerator + problem.second.part.numerator;
  const int r = sum - d;
  const std::int16_t g = Gcd(d, static_cast<std::int16_t>(sum));
  const int rn = r / g, rd = d / g;
  int right = 0, wrong = 0;
  std::int32_t wrongNum = 0, wrongDen = 0;

  PutWrapped(9, 3, "Enter a mixed numeral:");
  const TypedPart whole = AskPart(module, 11, "  The whole number.", 6, 22, 1, right, wrong);
  const bool wholeRight = wrong == 0;
  gfx::ClearBox(60, 8, 40, 88);
  std::int32_t e = AskNumberAt(11, "  Now the denominator.", 7, 24);
  right += JudgeReducedPart(module, e, rd, d, wrong, wrongDen);
  gfx::ClearBox(60, 8, 40, 88);
  e = AskNumberAt(11, "  And the numerator.", 5, 24);
  right += JudgeReducedPart(module, e, rn, r, wrong, wrongNum);

  if (wrong == 0) {
    SayWithName(17, 20, 1, "That's the way!");
    return right;
  }
  // Only a right whole number makes the answer merely unreduced; with a
  // wrong one it is a wrong answer and is shown how it is done.
  if (g > 1 && wholeRight && wrongNum == r && wrongDen == d) {
    SayForgotToReduce(15, 2, 3, g);
    return right;
  }
  // Marked is what counted wrong: an unreduced part was chimed for and
  // counted right, a wrong whole number was not.
  if (MarkWrongAndAskShowMe({{wrongNum != r ? wrongNum : 0, 5, 24}, {wrongDen != d ? wrongDen : 0, 7, 24}, whole})) {
    // The walkthrough shown on request is not counted.
    gfx::ClearBox(60, 80, 40, 72);
    gfx::ClearBox(20, 24, 160, 40);
    gfx::PutText(6, 16, 3, kBarLine);
    WorkExample(module, problem, kDemonstration);
  }
  return right;
}

constexpr Topic kTopic = {RandomProblem, ShowProblem, {WorkExample, PracticeProblem}};

}  // namespace

}  // namespace CarryingLikeFractions

const lessons::Topic topics::carryingLikeFractions = CarryingLikeFractions::kTopic;
