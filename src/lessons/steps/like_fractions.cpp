#include "lessons/steps/like_fractions.h"

#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"

namespace lessons {

namespace {

void PutNumberOnColumn(std::uint8_t row, int column, std::int16_t style, int value) {
  PutNumber(row, static_cast<float>(column), style, value);
}

// The reduced answer shown (Demonstration) or asked for, denominator first
// (Examples with Help; entry gets the last number typed). padded draws the
// shown values with PutPadded. Returns the right entries.
int ReduceLikeAnswer(LessonModule& module, LessonMode mode, int num, int den, bool padded, std::int32_t& entry) {
  // A padded number also covers the cells beside it.
  void (*const put)(std::uint8_t, int, std::int16_t, int) = padded ? PutPaddedNumber : PutNumberOnColumn;
  if (mode == kDemonstration) {
    PutFormattedAt(14, 6, 3, "The new numerator is %d.", num);
    input::Delay(1);
    put(5, 32, 3, num);
    input::Delay(2);
    PutFormattedAt(16, 6, 3, "The new denominator is %d.", den);
    input::Delay(1);
    put(7, 32, 3, den);
    return 0;
  }
  int right = 0;
  entry = AskNumber(14, "  New denominator? ");
  CountTried(module, 1);
  put(7, 32, entry == den ? 3 : 2, den);
  if (entry == den) {
    right += Praise(17, "That's right!", 1);
    input::Delay(2);
  } else {
    PutFormatted(16, 20, 2, "The answer is %d.", den);
    BottomPrompt("SPACEBAR to continue", " ");
  }
  gfx::ClearBox(60, 40, 40, 112);
  entry = AskNumber(14, "  New numerator? ");
  CountTried(module, 1);
  PutNumber(5, 32, entry == num ? 3 : 2, num);
  if (entry == num) {
    right += Praise(17, "Good job!", 1);
  } else {
    PutFormatted(16, 20, 2, "The answer is %d.", num);
    input::Delay(2.5f);
  }
  return right;
}

}  // namespace

int LikeShift(const ReducedAnswer& answer) { return answer.divisor > 1 ? 4 : 0; }

void ShowLikeProblem(const LikeTopic& topic, const Problem& problem, LessonMode mode) {
  topic.drawProblem(problem, mode <= kExamplesWithHelp ? LikeShift(topic.answer(problem)) : 0, mode);
}

int WorkLikeFractions(LessonModule& module, const LikeTopic& topic, const Problem& problem, LessonMode mode) {
  const ReducedAnswer answer = topic.answer(problem);
  int right = 0;
  std::int32_t e = topic.combineNumerators(module, problem, LikeShift(answer), mode, right);
  if (answer.divisor > 1) {
    topic.leadIntoReducing(problem);
    right += ReduceLikeAnswer(module, mode, answer.num, answer.den, topic.paddedAnswer, e);
  }
  if (mode == kDemonstration || e != answer.num) SayWithName(18, 20, 1, "That's how we do it!");
  return right;
}

int PracticeLikeFractions(LessonModule& module, const LikeTopic& topic, const Problem& problem) {
  const ReducedAnswer answer = topic.answer(problem);
  bool show = false;
  const int right = PracticeReducedFraction(module, {27, 26, true, true, topic.forgotStyle}, answer, show);
  if (show) {
    // Drawn again in the layout that leaves room for the reduced answer.
    if (answer.divisor > 1) topic.drawProblem(problem, LikeShift(answer), kDemonstration);
    // The walkthrough shown on request is not counted.
    WorkLikeFractions(module, topic, problem, kDemonstration);
  }
  return right;
}

}  // namespace lessons
