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

// One typed part of the answer. The unreduced value still counts as right;
// any wrong entry of an answer that needed reducing costs one try more.
int ScoreEntry(LessonModule& module, std::int32_t entry, int reduced, int unreduced, bool reducible, int& wrong,
               std::int32_t& wrongEntry) {
  CountTried(module, 1);
  if (entry == reduced) return Praise(0, "", 0);
  ++wrong;
  wrongEntry = entry;
  if (reducible) CountTried(module, 1);
  return entry == unreduced ? Praise(0, "", 0) : 0;
}

}  // namespace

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

int PracticeLikeFractions(LessonModule& module, const LikeTopic& topic, const Problem& problem,
                          const LikeAnswer& answer) {
  const bool reducible = answer.divisor > 1;
  int right = 0, wrong = 0;
  std::int32_t wrongNum = 0, wrongDen = 0;  // 0: no wrong entry (a typed 0 is not redrawn)

  PutWrapped(10, 1, "Enter a reduced fraction:");
  gfx::PutTextAt(7, 26, 3, "    ");
  std::int32_t e = AskNumberAt(12, "  Enter the denominator.", 7, 27);
  right += ScoreEntry(module, e, answer.den, answer.unreducedDen, reducible, wrong, wrongDen);
  gfx::PutTextAt(5, 26, 3, "    ");
  e = AskNumberAt(14, "  Enter the numerator.", 5, 27);
  right += ScoreEntry(module, e, answer.num, answer.unreducedNum, reducible, wrong, wrongNum);

  if (wrong == 0) {
    SayWithName(17, 20, 1, "That's the way!");
    return right;
  }
  if (reducible && wrongNum == answer.unreducedNum && wrongDen == answer.unreducedDen) {
    SayWithName(16, 20, topic.forgotStyle, "You forgot to reduce.");
    PutFormatted(18, 20, 2, "Divide by %d.", answer.divisor);
    return right;
  }
  if (wrongNum != 0) PutNumberAt(5, 27, 2, static_cast<int>(wrongNum));
  if (wrongDen != 0) PutNumberAt(7, 27, 2, static_cast<int>(wrongDen));
  if (AskShowMe(20) == 'Y') {
    if (reducible) {
      // Drawn again in the layout that leaves room for the reduced answer.
      gfx::ClearBox(60, 112, 40, 40);
      topic.drawShifted(problem);
    } else {
      gfx::ClearBox(60, 80, 40, 64);
      gfx::PutTextAt(7, 26, 3, "    ");
      gfx::PutTextAt(5, 26, 3, "    ");
    }
    // The walkthrough shown on request is not counted.
    topic.work(module, problem, kDemonstration);
  }
  return right;
}

}  // namespace lessons
