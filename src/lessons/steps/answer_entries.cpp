#include "lessons/steps/answer_entries.h"

#include "lessons/engine/dialogue.h"
#include "lessons/topics/topics.h"

namespace lessons {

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

}  // namespace lessons
