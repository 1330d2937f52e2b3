/*
 * Asks for parts of an answer, judges them and keeps the counts. Judged entries go to CountTried
 * and right ones add Praise's 1, which together make the score. AskStep corrects at once, while
 * AskPart hands a wrong entry back for EndPractice to mark.
 */
#include "lessons/steps/answer_entries.h"

#include "graphics/graphics.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"

namespace lessons {

bool AskStep(LessonModule& module, std::uint8_t row, const char* prompt, int answer, const char* correction,
             int& right) {
  const std::int32_t e = AskNumber(row, prompt);
  CountTried(module, 1);
  if (e == answer) {
    right += Praise(0, "", 0);
    return true;
  }
  PutCorrection(row, 28, "%s", correction);
  return false;
}

// An unreduced answer counts as two tries with one right. With 1 reduced and 2 unreduced, entering
// 1 scores 1 of 1, 2 scores 1 of 2, and 5 scores 0 of 1; the last two also raise wrong.
int JudgeReducedPart(LessonModule& module, std::int32_t entry, int reduced, int unreduced, int& wrong,
                     std::int32_t& wrongEntry) {
  CountTried(module, 1);
  if (entry == reduced) return Praise(0, "", 0);
  ++wrong;
  wrongEntry = entry;
  if (entry != unreduced) return 0;
  CountTried(module, 1);
  return Praise(0, "", 0);
}

void SayForgotToReduce(std::uint8_t row, std::int16_t style, std::int16_t divideStyle, int divisor) {
  SayWithName(row, 20, style, "You forgot to reduce.");
  PutFormatted(static_cast<std::uint8_t>(row + 2), 20, divideStyle, "Divide by %d.", divisor);
}

TypedPart AskPart(LessonModule& module, std::uint8_t promptRow, const char* prompt, std::uint8_t row,
                  std::uint8_t column, int answer, int& right, int& wrong) {
  const std::int32_t e = AskNumberAt(promptRow, prompt, row, column);
  CountTried(module, 1);
  if (e == answer) {
    // Entry 0 tells MarkWrongAndAskShowMe that there is nothing to redraw.
    right += Praise(0, "", 0);
    return {0, row, column};
  }
  ++wrong;
  return {e, row, column};
}

bool MarkWrongAndAskShowMe(std::initializer_list<TypedPart> wrongParts) {
  for (const TypedPart& part : wrongParts)
    if (part.entry != 0) PutNumberAt(part.row, part.column, 2, static_cast<int>(part.entry));
  return AskShowMe(20) == 'Y';
}

// The walkthrough runs as a Demonstration in the cleared box, and its result is dropped.
void EndPractice(LessonModule& module, const Problem& problem, int wrong, std::initializer_list<TypedPart> wrongParts,
                 ClearedBox box, ProblemRoutine walkthrough) {
  if (wrong == 0) {
    SayWithName(17, 20, 1, "That's the way!");
  } else if (MarkWrongAndAskShowMe(wrongParts)) {
    gfx::ClearBox(box.widthBytes, box.height, box.x, box.y);
    walkthrough(module, problem, kDemonstration);
  }
}

}  // namespace lessons
