// Judging one typed part of a Practice answer that should be in lowest
// terms, as the fraction lessons count it.
#pragma once

#include <cstdint>

#include "lessons/engine/lesson_menus.h"

namespace lessons {

// A typed part of the answer: counted as one try. The reduced value is
// right. The unreduced value is wrong but still counted right, and costs a
// further try; anything else is wrong. A wrong entry is kept in `wrongEntry`
// and counted in `wrong`. Returns the count of right entries (0 or 1).
int JudgeReducedPart(LessonModule& module, std::int32_t entry, int reduced, int unreduced, int& wrong,
                     std::int32_t& wrongEntry);

}  // namespace lessons
