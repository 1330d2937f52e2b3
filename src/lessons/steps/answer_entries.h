// Judging the pupil's entries as the lessons count them: a step of Examples
// with Help, the parts of a Practice answer, and how Practice tells the
// pupil about them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "lessons/engine/topic.h"

namespace lessons {

// A step that Examples with Help asks on a row: counted as one try, chimed
// for when right; when wrong, the worked line (the correction) in style 2,
// centred on column 28 of the row, beside the prompt and the entry as typed
// (moved right, or over the row cleared, where a long prompt leaves no room).
// Returns whether the entry was right.
bool AskStep(LessonModule& module, std::uint8_t row, const char* prompt, int answer, const char* correction,
             int& right);

// A typed part of the answer: counted as one try. The reduced value is
// right. The unreduced value is wrong but still counted right, and costs a
// further try; anything else is wrong. A wrong entry is kept in `wrongEntry`
// and counted in `wrong`. Returns the count of right entries (0 or 1).
int JudgeReducedPart(LessonModule& module, std::int32_t entry, int reduced, int unreduced, int& wrong,
                     std::int32_t& wrongEntry);

// "You forgot to reduce." on a row in a style, and "Divide by %d." with the
// divisor two rows below.
void SayForgotToReduce(std::uint8_t row, std::int16_t style, std::int16_t divideStyle, int divisor);

// A part of a Practice answer and the field it was typed in; an entry of 0
// is not marked (a typed 0 is not redrawn).
struct TypedPart {
  std::int32_t entry;
  std::uint8_t row, column;
};
// A part of a Practice answer asked for on a row and typed in its field:
// counted as one try, chimed for when right, counted in `wrong` when wrong.
// Returns the part for marking (entry 0 when right).
TypedPart AskPart(LessonModule& module, std::uint8_t promptRow, const char* prompt, std::uint8_t row,
                  std::uint8_t column, int answer, int& right, int& wrong);

// After a wrong Practice answer: the wrong parts marked in style 2 in their
// fields, then "Shall I show you this one? Y/N". Returns whether the pupil
// wants the problem shown.
bool MarkWrongAndAskShowMe(std::initializer_list<TypedPart> wrongParts);

// The box of the working area cleared for the walkthrough that Practice
// shows on request, as gfx::ClearBox takes it.
struct ClearedBox {
  std::uint8_t widthBytes;
  std::uint16_t height;
  std::int16_t x;
  std::uint8_t y;
};

// The end of a Practice answer with nothing to reduce: "That's the way!"
// when no part was wrong, else the wrong parts marked and the offer to show
// the problem; taken, the box is cleared and the walkthrough shown, not
// counted.
void EndPractice(LessonModule& module, const Problem& problem, int wrong, std::initializer_list<TypedPart> wrongParts,
                 ClearedBox box, ProblemRoutine walkthrough);

}  // namespace lessons
