// The ten topics, each in its own file and namespace, each an entry of the
// topic table: its random problem, how it is shown, its walkthrough and its
// Practice. The lesson modules run them two by two.
#pragma once

#include "lessons/engine/topic.h"

namespace topics {

extern const lessons::Topic addingLikeFractions, addingUnlikeFractions, carryingLikeFractions, carryingUnlikeFractions,
    subtractingLikeFractions, subtractingUnlikeFractions, fractionsFromWholeNumbers, fractionsFromMixedNumbers,
    addingMixedNumbers, subtractingMixedNumbers;

}  // namespace topics
