// The table of topics: each lesson module's two topics, by level.
#include "lessons/engine/lesson_modules.h"

#include "lessons/topics/topics.h"

namespace lessons {

LessonModule addLikeFractions = {kDemonstration, 0, nullptr, 1, {&AddingLikeFractions::topic, &AddingUnlikeFractions::topic}};
LessonModule carryFractions = {kDemonstration, 0, nullptr, 3, {&CarryingLikeFractions::topic, &CarryingUnlikeFractions::topic}};
LessonModule subtractLikeFractions = {kDemonstration, 0, nullptr, 1,
                                      {&SubtractingLikeFractions::topic, &SubtractingUnlikeFractions::topic}};
LessonModule fromWholeFractions = {kDemonstration, 0, nullptr, 3,
                                   {&FractionsFromWholeNumbers::topic, &FractionsFromMixedNumbers::topic}};
LessonModule mixedNumerals = {kDemonstration, 0, nullptr, 1, {&AddingMixedNumbers::topic, &SubtractingMixedNumbers::topic}};

}  // namespace lessons
