// The five lesson modules, each two topics of one category; their tables are
// defined with the topics.
#pragma once

#include "catalogue/topic_catalogue.h"
#include "lessons/engine/topic.h"

namespace lessons {

extern LessonModule addLikeFractions;       // category 1, levels 1 and 2
extern LessonModule carryFractions;         // category 1, levels 3 and 4
extern LessonModule subtractLikeFractions;  // category 2, levels 1 and 2
extern LessonModule fromWholeFractions;     // category 2, levels 3 and 4
extern LessonModule mixedNumerals;          // category 3, levels 1 and 2

// The module a catalogue entry names.
LessonModule& ModuleOf(catalogue::LessonModuleId id);

}  // namespace lessons
