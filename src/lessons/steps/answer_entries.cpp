#include "lessons/steps/answer_entries.h"

#include <cstring>

#include "graphics/graphics.h"
#include "lessons/engine/dialogue.h"
#include "lessons/engine/problem_text.h"

namespace lessons {

namespace {

constexpr int kPromptColumn = 6;      // where AskNumber draws its prompt
constexpr int kEntryPlaces = 3;       // the digits its field holds
constexpr float kStepColumn = 28.0f;  // the correction's centre
constexpr int kLastInside = 34;       // the last column inside the lesson frame

// The correction beside the prompt and the entry as typed, a blank after the
// field's last place: centred on column 28 where it leaves that room, moved
// right where a long prompt would have it touch the entry, and over the row
// cleared first where it cannot stand beside the entry inside the frame.
void PutStepCorrection(std::uint8_t row, const char* prompt, const char* correction) {
  const int firstFree = kPromptColumn + static_cast<int>(std::strlen(prompt)) + kEntryPlaces + 1;
  const int length = static_cast<int>(std::strlen(correction));
  if (kStepColumn - static_cast<float>(length) / 2.0f >= static_cast<float>(firstFree)) {
    PutCorrection(row, kStepColumn, "%s", correction);
  } else if (firstFree + length - 1 <= kLastInside) {
    PutCorrectionAt(row, static_cast<std::uint8_t>(firstFree), "%s", correction);
  } else {
    PutCorrectionOver(row, kStepColumn, "%s", correction);
  }
}

}  // namespace

bool AskStep(LessonModule& module, std::uint8_t row, const char* prompt, int answer, const char* correction,
             int& right) {
  const std::int32_t e = AskNumber(row, prompt);
  CountTried(module, 1);
  if (e == answer) {
    right += Praise(0, "", 0);
    return true;
  }
  PutStepCorrection(row, prompt, correction);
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
