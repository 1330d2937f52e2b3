// The class's history of Practice: each answer the pupil gives, as the parts
// were finally typed, once the tutor has judged it, and each Practice's
// tallies when it ends, each one line through the class's records.
#pragma once

#include <cstdint>

#include "lessons/engine/problem.h"

namespace lessons::practice_history {

// A number typed after a prompt; a prompt naming the numerator, the
// denominator or the whole number gives that part of the answer.
void NoteEntry(const char* prompt, std::int32_t value);

// Around one Practice problem: the parts typed in between make its answer,
// and `right` is the tutor's verdict on it.
void BeginAnswer();
void EndAnswer(const Problem& problem, bool right);

// The Practice's tallies as the record keeps them.
void PracticeEnded(std::int16_t tried, std::int16_t correct);

// Nothing noted, no answer open.
void Reset();

}  // namespace lessons::practice_history
