/*
 * Asks for a fraction's denominator and then its numerator, judges each as it is typed, and
 * chooses one of three endings: praise, a reminder to reduce, or marked entries with an offer to
 * show the problem. The walkthrough itself is left to the caller, told by `show`.
 */
#include "lessons/steps/reduced_fraction_practice.h"

#include "graphics/graphics.h"
#include "lessons/engine/dialogue.h"
#include "lessons/steps/answer_entries.h"

namespace lessons {

namespace {

// One typed part of the answer; a wrong one is kept in wrongEntry.
int JudgePart(LessonModule& module, const ReducedEntry& how, bool reducible, std::int32_t entry, int reduced,
              int unreduced, int& wrong, std::int32_t& wrongEntry) {
  if (!how.everyWrongEntryCosts) return JudgeReducedPart(module, entry, reduced, unreduced, wrong, wrongEntry);
  CountTried(module, 1);
  if (entry == reduced) return Praise(0, "", 0);
  // An unreduced entry counts as both wrong and right: 2/4 typed for 1/2 ends with two wrong, two
  // right and four tries.
  ++wrong;
  wrongEntry = entry;
  if (reducible) CountTried(module, 1);
  return entry == unreduced ? Praise(0, "", 0) : 0;
}

void BlankField(const ReducedEntry& how, std::uint8_t row) { gfx::PutTextAt(row, how.blankColumn, 3, "    "); }

}  // namespace

int PracticeReducedFraction(LessonModule& module, const ReducedEntry& how, const ReducedAnswer& answer, bool& show) {
  const bool reducible = answer.divisor > 1;
  int right = 0, wrong = 0;
  std::int32_t wrongNum = 0, wrongDen = 0;
  show = false;

  PutWrapped(10, 1, "Enter a reduced fraction:");
  if (how.blanksBeforeEntry) BlankField(how, 7);
  std::int32_t e = AskNumberAt(12, "  Enter the denominator.", 7, how.fieldColumn);
  right += JudgePart(module, how, reducible, e, answer.den, answer.unreducedDen, wrong, wrongDen);
  if (how.blanksBeforeEntry) BlankField(how, 5);
  e = AskNumberAt(14, "  Enter the numerator.", 5, how.fieldColumn);
  right += JudgePart(module, how, reducible, e, answer.num, answer.unreducedNum, wrong, wrongNum);

  if (wrong == 0) {
    SayWithName(17, 20, 1, "That's the way!");
    return right;
  }
  // A right part leaves its kept entry at 0, so this needs both parts unreduced. 1/4 typed for 1/2
  // goes on to the marking, although both its parts counted as right.
  if (reducible && wrongNum == answer.unreducedNum && wrongDen == answer.unreducedDen) {
    SayForgotToReduce(16, how.forgotStyle, 2, answer.divisor);
    return right;
  }
  if (!MarkWrongAndAskShowMe({{wrongNum, 5, how.fieldColumn}, {wrongDen, 7, how.fieldColumn}})) return right;
  // The larger box takes the problem with it, hence the caller's redraw. The smaller one leaves
  // the problem standing, so the two answer fields are blanked separately.
  if (reducible) {
    gfx::ClearBox(60, 112, 40, 40);
  } else {
    gfx::ClearBox(60, 80, 40, 64);
    BlankField(how, 7);
    BlankField(how, 5);
  }
  show = true;
  return right;
}

}  // namespace lessons
